// SPDX-License-Identifier: GPL-3.0-or-later
// Each count's noun and adjective agree with it in every language, in the texts that
// carry the most counts: the report's sum, the set's line (the report's and the marking
// window's) and the key's line about its set.
#include "count_words.h"

#include <gtest/gtest.h>

#include "class_set.h"
#include "key_layout.h"

namespace vorlane::sheets {
namespace {

// Builds each line from its counts, words it through `catalogue::Worded` in the case's language
// and compares it with the full text expected. Three parameterised suites do this, one for each
// line, and the two about the set share `SetCase` and `OptionsFor`. Their tables cannot spell out
// the set's code, which is worked out from the options, so they hold the mark {code} and this
// function puts the code in its place. A text without the mark comes back unchanged.
std::string WithCode(std::string text, const std::string &code) {
  // The 6 in the replacement below is the length of "{code}", braces included, so the two must
  // change together. Just the first mark is replaced.
  const auto at = text.find("{code}");
  return at == std::string::npos ? text : text.replace(at, 6, code);
}

struct SumCase {
  const char *name;
  const char *language;
  // One number fills all three places, so a case shows each noun and adjective in the same form,
  // singular or plural.
  int count;  // of sheets, right answers and answers done alike
  // The complete text, so punctuation and spacing are compared along with the word forms.
  std::string worded;
  friend void PrintTo(const SumCase &c, std::ostream *out) { *out << c.name; }
};

class ReportSumWording : public testing::TestWithParam<SumCase> {};

TEST_P(ReportSumWording, AgreesWithEachCount) {
  const SumCase &c = GetParam();
  // `ReportSum` knows no language: it yields a message with its counts, and the wording is chosen
  // when `Worded` is given the language.
  EXPECT_EQ(catalogue::Worded(ReportSum(c.count, c.count, c.count), c.language), c.worded);
}

// Five counts in five languages. French takes the singular for 0 ("0 feuille corrigée") where
// English, German and Spanish take the plural, and 21 must be plural in all of them although it
// ends in 1. The French colon follows a no-break space, written as an escape because it would look
// like a plain space here. The pseudo language takes English forms and brackets each phrase
// separately, so the nesting shows how the sentence is put together from smaller messages.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndCounts, ReportSumWording,
    testing::Values(
        SumCase{"English0", "en", 0, "0 sheets marked: 0 answers right of 0 done."},
        SumCase{"English1", "en", 1, "1 sheet marked: 1 answer right of 1 done."},
        SumCase{"English2", "en", 2, "2 sheets marked: 2 answers right of 2 done."},
        SumCase{"English5", "en", 5, "5 sheets marked: 5 answers right of 5 done."},
        SumCase{"English21", "en", 21, "21 sheets marked: 21 answers right of 21 done."},
        SumCase{"German0", "de", 0, "0 Blätter korrigiert: 0 Antworten richtig von 0 bearbeitet."},
        SumCase{"German1", "de", 1, "1 Blatt korrigiert: 1 Antwort richtig von 1 bearbeitet."},
        SumCase{"German2", "de", 2, "2 Blätter korrigiert: 2 Antworten richtig von 2 bearbeitet."},
        SumCase{"German5", "de", 5, "5 Blätter korrigiert: 5 Antworten richtig von 5 bearbeitet."},
        SumCase{"German21", "de", 21,
                "21 Blätter korrigiert: 21 Antworten richtig von 21 bearbeitet."},
        SumCase{"French0", "fr", 0, "0 feuille corrigée\u00a0: 0 réponse juste sur 0 faite."},
        SumCase{"French1", "fr", 1, "1 feuille corrigée\u00a0: 1 réponse juste sur 1 faite."},
        SumCase{"French2", "fr", 2, "2 feuilles corrigées\u00a0: 2 réponses justes sur 2 faites."},
        SumCase{"French5", "fr", 5, "5 feuilles corrigées\u00a0: 5 réponses justes sur 5 faites."},
        SumCase{"French21", "fr", 21,
                "21 feuilles corrigées\u00a0: 21 réponses justes sur 21 faites."},
        SumCase{"Spanish0", "es", 0, "0 hojas corregidas: 0 respuestas correctas de 0 hechas."},
        SumCase{"Spanish1", "es", 1, "1 hoja corregida: 1 respuesta correcta de 1 hecha."},
        SumCase{"Spanish2", "es", 2, "2 hojas corregidas: 2 respuestas correctas de 2 hechas."},
        SumCase{"Spanish5", "es", 5, "5 hojas corregidas: 5 respuestas correctas de 5 hechas."},
        SumCase{"Spanish21", "es", 21,
                "21 hojas corregidas: 21 respuestas correctas de 21 hechas."},
        SumCase{"Pseudo0", "pseudo", 0,
                "[[0 shééts màrkéd ~~~~]: [[0 àñswérs rîght ~~~~] öf [0 döñé ~] ~]. ~]"},
        SumCase{"Pseudo1", "pseudo", 1,
                "[[1 shéét màrkéd ~~~~]: [[1 àñswér rîght ~~~~] öf [1 döñé ~] ~]. ~]"},
        SumCase{"Pseudo2", "pseudo", 2,
                "[[2 shééts màrkéd ~~~~]: [[2 àñswérs rîght ~~~~] öf [2 döñé ~] ~]. ~]"},
        SumCase{"Pseudo5", "pseudo", 5,
                "[[5 shééts màrkéd ~~~~]: [[5 àñswérs rîght ~~~~] öf [5 döñé ~] ~]. ~]"},
        SumCase{"Pseudo21", "pseudo", 21,
                "[[21 shééts màrkéd ~~~~]: [[21 àñswérs rîght ~~~~] öf [21 döñé ~] ~]. ~]"}),
    [](const auto &info) { return std::string(info.param.name); });

// Pupils and exercises are separate counts here, so a line can be checked with two different
// numbers, as in 21 pupils and 10 exercises.
struct SetCase {
  const char *name;
  const char *language;
  int pupils;
  int exercises;
  std::string worded;  // {code} where the set's code goes
  friend void PrintTo(const SetCase &c, std::ostream *out) { *out << c.name; }
};

// Paper and layout stay at their defaults, which is why each text expected of the key's line names
// A4.
SetOptions OptionsFor(const SetCase &c) {
  SetOptions options;
  options.pupils = c.pupils;
  options.exercises = c.exercises;
  // The seed is the same for all cases. Any seed would do, as the code is computed for the
  // expected text too and no case spells it out.
  options.seed = 1234;
  options.language = c.language;
  return options;
}

class SetLineWording : public testing::TestWithParam<SetCase> {};

TEST_P(SetLineWording, AgreesWithEachCount) {
  const SetCase &c = GetParam();
  // The same code goes into the line and into the expected text, so this test covers the words
  // around the code and not how the code itself is spelled.
  const std::string code = SetCodeText(OptionsFor(c));
  EXPECT_EQ(catalogue::Worded(AboutTheSetLine(code, c.pupils, c.exercises), c.language),
            WithCode(c.worded, code));
}

// German "Schüler" is the same for one and for many, so there the agreement shows in "1 Aufgabe"
// against "2 Aufgaben". In the pseudo language the words are accented but the numbers and the code
// stay plain, and the padding grows with the text: five tildes after "1 éxérçîsé à shéét", six
// after the longer plural. A new language needs a row for each pair of counts, with {code} where
// its code belongs.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndCounts, SetLineWording,
    testing::Values(
        SetCase{"English1Pupils1Exercises", "en", 1, 1,
                "Set code {code}, 1 pupil, 1 exercise a sheet."},
        SetCase{"English2Pupils2Exercises", "en", 2, 2,
                "Set code {code}, 2 pupils, 2 exercises a sheet."},
        SetCase{"English5Pupils5Exercises", "en", 5, 5,
                "Set code {code}, 5 pupils, 5 exercises a sheet."},
        SetCase{"English21Pupils10Exercises", "en", 21, 10,
                "Set code {code}, 21 pupils, 10 exercises a sheet."},
        SetCase{"German1Pupils1Exercises", "de", 1, 1,
                "Satzcode {code}, 1 Schüler, 1 Aufgabe pro Blatt."},
        SetCase{"German2Pupils2Exercises", "de", 2, 2,
                "Satzcode {code}, 2 Schüler, 2 Aufgaben pro Blatt."},
        SetCase{"German5Pupils5Exercises", "de", 5, 5,
                "Satzcode {code}, 5 Schüler, 5 Aufgaben pro Blatt."},
        SetCase{"German21Pupils10Exercises", "de", 21, 10,
                "Satzcode {code}, 21 Schüler, 10 Aufgaben pro Blatt."},
        SetCase{"French1Pupils1Exercises", "fr", 1, 1,
                "Code de série {code}, 1 élève, 1 exercice par feuille."},
        SetCase{"French2Pupils2Exercises", "fr", 2, 2,
                "Code de série {code}, 2 élèves, 2 exercices par feuille."},
        SetCase{"French5Pupils5Exercises", "fr", 5, 5,
                "Code de série {code}, 5 élèves, 5 exercices par feuille."},
        SetCase{"French21Pupils10Exercises", "fr", 21, 10,
                "Code de série {code}, 21 élèves, 10 exercices par feuille."},
        SetCase{"Spanish1Pupils1Exercises", "es", 1, 1,
                "Código del juego {code}, 1 alumno, 1 ejercicio por hoja."},
        SetCase{"Spanish2Pupils2Exercises", "es", 2, 2,
                "Código del juego {code}, 2 alumnos, 2 ejercicios por hoja."},
        SetCase{"Spanish5Pupils5Exercises", "es", 5, 5,
                "Código del juego {code}, 5 alumnos, 5 ejercicios por hoja."},
        SetCase{"Spanish21Pupils10Exercises", "es", 21, 10,
                "Código del juego {code}, 21 alumnos, 10 ejercicios por hoja."},
        SetCase{"Pseudo1Pupils1Exercises", "pseudo", 1, 1,
                "[[Šét çödé {code} ~~], [1 püpîl ~~], [1 éxérçîsé à shéét ~~~~~]. ~]"},
        SetCase{"Pseudo2Pupils2Exercises", "pseudo", 2, 2,
                "[[Šét çödé {code} ~~], [2 püpîls ~~], [2 éxérçîsés à shéét ~~~~~~]. ~]"},
        SetCase{"Pseudo5Pupils5Exercises", "pseudo", 5, 5,
                "[[Šét çödé {code} ~~], [5 püpîls ~~], [5 éxérçîsés à shéét ~~~~~~]. ~]"},
        SetCase{"Pseudo21Pupils10Exercises", "pseudo", 21, 10,
                "[[Šét çödé {code} ~~], [21 püpîls ~~], [10 éxérçîsés à shéét ~~~~~~]. ~]"}),
    [](const auto &info) { return std::string(info.param.name); });

// A fixture of its own although the parameter type is the same: GoogleTest ties a table to a
// fixture, and under `SetLineWording` these texts would be compared with the other line as well.
class KeySetLineWording : public testing::TestWithParam<SetCase> {};

TEST_P(KeySetLineWording, AgreesWithEachCount) {
  const SetCase &c = GetParam();
  const SetOptions options = OptionsFor(c);
  // Unlike `AboutTheSetLine`, `KeySetLine` is given the whole options and not a ready code, so
  // this also checks that the code it shows is the one `SetCodeText` gives.
  EXPECT_EQ(catalogue::Worded(KeySetLine(options), c.language),
            WithCode(c.worded, SetCodeText(options)));
}

// The same pairs of counts as in the table above, but the line differs: a colon after the code,
// the paper at the end and no full stop. The paper's name is a message inside the message, with
// brackets of its own in the pseudo language, and its place varies: "A4 paper" in English, "Papier
// A4" in German. The last text is two literals that the compiler joins, so the space that ends the
// first one is part of what is compared.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndCounts, KeySetLineWording,
    testing::Values(
        SetCase{"English1Pupils1Exercises", "en", 1, 1,
                "Set code {code}: 1 pupil, 1 exercise a sheet, A4 paper"},
        SetCase{"English2Pupils2Exercises", "en", 2, 2,
                "Set code {code}: 2 pupils, 2 exercises a sheet, A4 paper"},
        SetCase{"English5Pupils5Exercises", "en", 5, 5,
                "Set code {code}: 5 pupils, 5 exercises a sheet, A4 paper"},
        SetCase{"English21Pupils10Exercises", "en", 21, 10,
                "Set code {code}: 21 pupils, 10 exercises a sheet, A4 paper"},
        SetCase{"German1Pupils1Exercises", "de", 1, 1,
                "Satzcode {code}: 1 Schüler, 1 Aufgabe pro Blatt, Papier A4"},
        SetCase{"German2Pupils2Exercises", "de", 2, 2,
                "Satzcode {code}: 2 Schüler, 2 Aufgaben pro Blatt, Papier A4"},
        SetCase{"German5Pupils5Exercises", "de", 5, 5,
                "Satzcode {code}: 5 Schüler, 5 Aufgaben pro Blatt, Papier A4"},
        SetCase{"German21Pupils10Exercises", "de", 21, 10,
                "Satzcode {code}: 21 Schüler, 10 Aufgaben pro Blatt, Papier A4"},
        SetCase{"French1Pupils1Exercises", "fr", 1, 1,
                "Code de série {code}\u00a0: 1 élève, 1 exercice par feuille, papier A4"},
        SetCase{"French2Pupils2Exercises", "fr", 2, 2,
                "Code de série {code}\u00a0: 2 élèves, 2 exercices par feuille, papier A4"},
        SetCase{"French5Pupils5Exercises", "fr", 5, 5,
                "Code de série {code}\u00a0: 5 élèves, 5 exercices par feuille, papier A4"},
        SetCase{"French21Pupils10Exercises", "fr", 21, 10,
                "Code de série {code}\u00a0: 21 élèves, 10 exercices par feuille, papier A4"},
        SetCase{"Spanish1Pupils1Exercises", "es", 1, 1,
                "Código del juego {code}: 1 alumno, 1 ejercicio por hoja, papel A4"},
        SetCase{"Spanish2Pupils2Exercises", "es", 2, 2,
                "Código del juego {code}: 2 alumnos, 2 ejercicios por hoja, papel A4"},
        SetCase{"Spanish5Pupils5Exercises", "es", 5, 5,
                "Código del juego {code}: 5 alumnos, 5 ejercicios por hoja, papel A4"},
        SetCase{"Spanish21Pupils10Exercises", "es", 21, 10,
                "Código del juego {code}: 21 alumnos, 10 ejercicios por hoja, papel A4"},
        SetCase{
            "Pseudo1Pupils1Exercises", "pseudo", 1, 1,
            "[[Šét çödé {code} ~~]: [1 püpîl ~~], [1 éxérçîsé à shéét ~~~~~], [Å4 ~] pàpér ~~]"},
        SetCase{
            "Pseudo2Pupils2Exercises", "pseudo", 2, 2,
            "[[Šét çödé {code} ~~]: [2 püpîls ~~], [2 éxérçîsés à shéét ~~~~~~], [Å4 ~] pàpér ~~]"},
        SetCase{
            "Pseudo5Pupils5Exercises", "pseudo", 5, 5,
            "[[Šét çödé {code} ~~]: [5 püpîls ~~], [5 éxérçîsés à shéét ~~~~~~], [Å4 ~] pàpér ~~]"},
        SetCase{"Pseudo21Pupils10Exercises", "pseudo", 21, 10,
                "[[Šét çödé {code} ~~]: [21 püpîls ~~], [10 éxérçîsés à shéét ~~~~~~], [Å4 ~] "
                "pàpér ~~]"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <gtest/gtest.h>

#include "catalogue_table.h"
#include "message.h"

namespace vorlane::catalogue {
namespace {

// "Marked 4 sheets: 6 right of 14 done.", as the marking says it: each count its own text.
Message Marked(unsigned long sheets, unsigned long right, unsigned long done) {
  // The three counted phrases are messages of their own, nested as arguments, because SayN picks a
  // form from a single count. Marked(2, 1, 3) in French therefore joins a plural, a singular and a
  // plural, and the outer text brings its own translated punctuation, the no-break space before
  // the colon.
  return Say("%1: %2.", SayN(sheets, "Marked %1 sheet", "Marked %1 sheets", sheets),
             Say("%1 of %2", SayN(right, "%1 right", "%1 right", right),
                 SayN(done, "%1 done", "%1 done", done)));
}

// One message, the language to word it in and the exact text expected. The name also ends up in
// the name of the test.
struct WordedCase {
  const char *name;
  Message message;
  const char *language;
  std::string worded;
  // GoogleTest finds this by argument-dependent lookup and prints the name for a case instead of
  // the object's bytes.
  friend void PrintTo(const WordedCase &c, std::ostream *out) { *out << c.name; }
};

class Wording : public testing::TestWithParam<WordedCase> {};

TEST_P(Wording, FillsTheTranslatedTextWithItsArguments) {
  EXPECT_EQ(Worded(GetParam().message, GetParam().language), GetParam().worded);
}

// Zero takes the plural in English and Spanish but the singular in French. Without a translation
// the English form for the count is used, so 1 gives "1 cat" and 0 gives "0 cats". Arguments are
// not searched for placeholders: the "%2" that starts a file name stays, as does a placeholder
// with no argument. GoogleTest needs the names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, Wording,
    testing::Values(
        WordedCase{"EnglishAsWritten", Marked(4, 6, 14), "en",
                   "Marked 4 sheets: 6 right of 14 done."},
        WordedCase{"German", Marked(4, 6, 14), "de",
                   "4 Blätter korrigiert: 6 richtig von 14 bearbeitet."},
        WordedCase{"French", Marked(4, 6, 14), "fr",
                   "4 feuilles corrigées\u00a0: 6 justes sur 14 faites."},
        WordedCase{"Spanish", Marked(4, 6, 14), "es",
                   "4 hojas corregidas: 6 correctas de 14 hechas."},
        WordedCase{"EnglishOne", Marked(1, 1, 1), "en", "Marked 1 sheet: 1 right of 1 done."},
        WordedCase{"EnglishNoneIsPlural", Marked(0, 0, 0), "en",
                   "Marked 0 sheets: 0 right of 0 done."},
        WordedCase{"GermanOne", Marked(1, 1, 2), "de",
                   "1 Blatt korrigiert: 1 richtig von 2 bearbeitet."},
        WordedCase{"FrenchNoneIsSingular", Marked(0, 0, 0), "fr",
                   "0 feuille corrigée\u00a0: 0 juste sur 0 faite."},
        WordedCase{"FrenchOne", Marked(1, 1, 1), "fr",
                   "1 feuille corrigée\u00a0: 1 juste sur 1 faite."},
        WordedCase{"FrenchEachCountItsOwnForm", Marked(2, 1, 3), "fr",
                   "2 feuilles corrigées\u00a0: 1 juste sur 3 faites."},
        WordedCase{"SpanishNoneIsPlural", Marked(0, 0, 1), "es",
                   "0 hojas corregidas: 0 correctas de 1 hecha."},
        WordedCase{"PseudoOne", SayN(1, "%1 pupil", "%1 pupils", 1), "pseudo", "[1 püpîl ~~]"},
        WordedCase{"PseudoMany", SayN(3, "%1 pupil", "%1 pupils", 3), "pseudo", "[3 püpîls ~~]"},
        WordedCase{"UnknownTextWithACountInEnglish", SayN(1, "%1 cat", "%1 cats", 1), "fr",
                   "1 cat"},
        WordedCase{"UnknownTextWithCountsInEnglish", SayN(0, "%1 cat", "%1 cats", 0), "xx",
                   "0 cats"},
        WordedCase{"UnknownLanguageIsEnglish", Say("the header ends before '%1'", "x1"), "xx",
                   "the header ends before 'x1'"},
        WordedCase{"UnknownTextAsWritten", Say("no such text %1", 3), "de", "no such text 3"},
        WordedCase{"ArgumentsWordedInTheSameLanguage",
                   Say("%1: %2", "--sheets", Say("a quote is not closed")), "de",
                   "--sheets: ein Anführungszeichen wird nicht geschlossen"},
        WordedCase{"PlainArgumentsAsGiven", Say("no answers in %1", "%2 Klasse 7b.csv"), "de",
                   "keine Antworten in %2 Klasse 7b.csv"},
        WordedCase{"PercentOfAFigureStays",
                   Say("Sent %1 to the printer, set code %2. Print at actual size (100%).", "x",
                       "EZN2-NSKA"),
                   "en", "Sent x to the printer, set code EZN2-NSKA. Print at actual size (100%)."},
        WordedCase{"MissingArgumentStays", Say("the file %1"), "en", "the file %1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Catalogue, HasTheTranslatedLanguagesAndEnglish) {
  // The order counts in this comparison, so the list has to come sorted by code. The
  // pseudo-language can be asked for but must not be listed.
  EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"de", "en", "es", "fr"}));
  EXPECT_TRUE(IsAvailable(kPseudoLanguage));
  EXPECT_FALSE(IsAvailable("xx"));
  // Codes are matched with their case, so the upper-case form of a listed language is unknown
  // here.
  EXPECT_FALSE(IsAvailable("DE"));
}

// Gives null for a language that has no table, so callers check before they dereference.
const LanguageTable *TableOf(std::string_view language) {
  for (const LanguageTable &table : Tables())
    if (language == table.language) return &table;
  return nullptr;
}

// Matches the whole English text, so a change of one comma in it finds no entry and gives null.
const Entry *EntryOf(const LanguageTable &table, std::string_view english) {
  for (std::size_t i = 0; i < table.size; ++i)
    if (english == table.entries[i].id) return &table.entries[i];
  return nullptr;
}

// Every text of the template has its translation in every language, and each keeps the
// arguments of its English text, in every form of a text with a count; the English plural
// (kept in the pseudo-language's second form) keeps its singular's too.
TEST(Catalogue, EveryTextIsTranslatedWithItsArguments) {
  // The pseudo-language's table serves as the list of texts to look up in the other languages.
  const LanguageTable *pseudo = TableOf(kPseudoLanguage);
  ASSERT_NE(pseudo, nullptr);
  // With a nearly empty table the loops below would pass while checking next to nothing.
  ASSERT_GT(pseudo->size, 50u);
  for (const std::string &language : AvailableLanguages()) {
    if (language == kEnglish) continue;
    const LanguageTable *table = TableOf(language);
    ASSERT_NE(table, nullptr) << language;
    for (std::size_t i = 0; i < pseudo->size; ++i) {
      const std::string english = pseudo->entries[i].id;
      const Entry *found = EntryOf(*table, english);
      // An ASSERT leaves the whole test at once, which keeps the lines after it from dereferencing
      // null.
      ASSERT_NE(found, nullptr) << language << ": " << english;
      // Compares only whether a text has several forms, not how many, since languages may differ
      // in that number.
      EXPECT_EQ(found->forms > 1, pseudo->entries[i].forms > 1) << language << ": " << english;
      for (const std::string_view form : Forms(*found)) {
        for (char n = '1'; n <= '9'; ++n) {
          const std::string argument{'%', n};
          // Fails both for a lost and for an added argument: for "%1 right", a form "%2 richtig"
          // would fail at %1 and again at %2.
          EXPECT_EQ(english.find(argument) == std::string::npos,
                    form.find(argument) == std::string::npos)
              << language << ": " << argument << " in " << english << " as " << form;
        }
      }
    }
  }
}

TEST(Catalogue, PseudoLanguageLengthensAndAccentsEveryText) {
  const Message message = Say("Wrote %1 to fill in for marking.", "class-answers.csv");
  const std::string pseudo = Worded(message, kPseudoLanguage);
  EXPECT_NE(pseudo.find("class-answers.csv"), std::string::npos) << pseudo;
  EXPECT_NE(pseudo.find("Wröté"), std::string::npos) << pseudo;
  // Sizes are in bytes, so a two-byte accented letter counts towards the growth. The English text
  // here has 47 bytes, and 47 * 13 / 10 asks for at least 61.
  EXPECT_GE(pseudo.size(), Worded(message, kEnglish).size() * 13 / 10) << pseudo;
  // Position 0 holds the opening bracket, so an argument that comes first starts at 1, with its
  // letters unaccented.
  EXPECT_EQ(Worded(Say("%1: %2", "--pupils", "x"), kPseudoLanguage).find("--pupils"), 1u);
}

}  // namespace
}  // namespace vorlane::catalogue

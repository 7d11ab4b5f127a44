// SPDX-License-Identifier: GPL-3.0-or-later
// vorlane-sheets in the teacher's language: asked for with --language or taken from the
// regional settings, English where neither names a language it has.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "pdf_reading.h"

namespace {

// Runs the built vorlane-sheets program and judges it from outside: by its exit code, its output
// and error text, and the PDF and CSV files it leaves. A run goes through Sheets, which puts fixed
// language settings ahead of the test's own and hands them to RunProgram. Tests that need files
// work in a temporary folder; those about reports make a set there first, then fill in its answers
// file, then mark it. Rows from a _data function reach the test of the same name through QFETCH,
// which looks columns up by name.
const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// The settings every run starts from, so that the machine's own do not count.
QStringList Settings(const QStringList &more) {
  // The test's own settings come last, so a row's LANG=de_DE.UTF-8 follows the LANG=en_US.UTF-8
  // here and has to win for its German to appear. Swapping the two lists would put the defaults on
  // top.
  return QStringList{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"} + more;
}

Run Sheets(const QStringList &arguments, const QStringList &environment = {},
           const QString &folder = QString()) {
  return RunProgram(kProgram, arguments, folder, Settings(environment));
}

// What the pseudo-language puts in every text, in place of the letters it accents or after it.
const QRegularExpression kPseudoLetters(QString::fromUtf8("[àéîöüçñýÅÉÎÖÜŠ~]"));

// The words of a message that read as plain English in the pseudo-language, which accents
// every vowel of a text from the catalogue: what is left once the quoted values, options,
// file names, numbers and the languages' codes, which stay as typed, are taken out, and so
// is the system's reason for a missing file, in the C library's words.
QStringList PlainEnglishIn(const QString &message) {
  static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
  static const QRegularExpression between(QStringLiteral("[\\s\\[\\]():,;.~]+"));
  // An option, a word with a digit, hyphen, slash or underscore, or a bare language code counts as
  // typed: vorlane-sheets is passed over for its hyphen, de for being a code.
  static const QRegularExpression typed(QStringLiteral("^--|[-/._0-9]|^(de|en|es|fr)$"));
  static const QRegularExpression vowel(QStringLiteral("[aeiouAEIOU]"));
  QStringList found;
  // Both go out before the split, since a quoted value or the system's reason may hold spaces, and
  // its single words could then be listed as English. The copy is needed because remove() edits in
  // place.
  const QString words =
      QString(message).remove(quoted).remove(QString::fromLocal8Bit(std::strerror(ENOENT)));
  // A word is listed when a plain vowel is left in it: "cannot" would be, "çàññöt" would not. One
  // without vowels proves nothing either way and is skipped.
  for (const QString &word : words.split(between, Qt::SkipEmptyParts))
    if (word.contains(vowel) && !word.contains(typed)) found << word;
  return found;
}

}  // namespace

// QtTest calls the private slots by itself: a _data slot fills the table, then the slot it is
// named after runs once for each row, with a new temporary folder, so no row sees another's files.
// The two slots without a table run once.
class LanguageOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesComeInTheLanguageAsked_data();
  void messagesComeInTheLanguageAsked();
  void anUnavailableLanguageIsRefusedNamingThoseThereAre();
  void thePupilsSheetIsInTheSetsLanguage_data();
  void thePupilsSheetIsInTheSetsLanguage();
  void theReportsTableKeepsItsEnglishTokens_data();
  void theReportsTableKeepsItsEnglishTokens();
  void theReportIsInTheLanguageTheSetWasMadeIn_data();
  void theReportIsInTheLanguageTheSetWasMadeIn();
  void noTextOfTheHelpOrTheRefusalsStaysEnglishInThePseudoLanguage();
};

void LanguageOutputTest::messagesComeInTheLanguageAsked_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<QString>("expected");  // in the standard error, or else the output
  // Zero is just below the range of 1 to 500, so these arguments bring a refusal, whose two lines
  // can be compared whole.
  const QStringList tooFew{"--pupils", "0"};
  QTest::newRow("German by option") << QStringList{"--language", "de"} + tooFew << QStringList{}
                                    << "vorlane-sheets: --pupils: erwartet wird eine ganze Zahl "
                                       "von 1 bis 500, nicht „0“\nSiehe „vorlane-sheets --help“.\n";
  QTest::newRow("French by option")
      << QStringList{"--language", "fr"} + tooFew << QStringList{}
      << QString::fromUtf8(
             "vorlane-sheets: --pupils\u00a0: un nombre entier de 1 à 500 était "
             "attendu, et non «\u00a00\u00a0»\nEssayez «\u00a0vorlane-sheets "
             "--help\u00a0».\n");
  QTest::newRow("Spanish by option")
      << QStringList{"--language", "es"} + tooFew << QStringList{}
      << "vorlane-sheets: --pupils: se esperaba un número entero del 1 al 500, no «0»\nPruebe "
         "«vorlane-sheets --help».\n";
  QTest::newRow("German by option in capitals")
      << QStringList{"--language", "DE"} + tooFew << QStringList{}
      << "vorlane-sheets: --pupils: erwartet wird eine ganze Zahl von 1 bis 500, nicht „0“\nSiehe "
         "„vorlane-sheets --help“.\n";
  // LANGUAGE is a list in order of preference, so de is tried before fr, and it outranks the
  // LANG=en_US.UTF-8 from Settings.
  QTest::newRow("German from LANGUAGE") << tooFew << QStringList{"LANGUAGE=de:fr"}
                                        << "vorlane-sheets: --pupils: erwartet wird eine ganze "
                                           "Zahl von 1 bis 500, nicht „0“\nSiehe "
                                           "„vorlane-sheets --help“.\n";
  // LC_ALL outranks LANG, so French wins over German. Sheet 9 is refused because 3 pupils have
  // sheets 1 to 3, which ties the range in the message to --pupils.
  QTest::newRow("French from LC_ALL over LANG")
      << QStringList{"--sheets", "9", "--pupils", "3"}
      << QStringList{"LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8"}
      << QString::fromUtf8(
             "vorlane-sheets: --sheets\u00a0: des numéros de feuille de 1 à 3 "
             "étaient attendus, comme 3,7-9, et non «\u00a09\u00a0»\nEssayez "
             "«\u00a0vorlane-sheets --help\u00a0».\n");
  QTest::newRow("Spanish from LC_MESSAGES")
      << QStringList{"--code", "EZN2-NSKB"} << QStringList{"LC_MESSAGES=es_ES.UTF-8"}
      << "vorlane-sheets: --code: el código de juego «EZN2-NSKB» no es válido: quizá haya un "
         "carácter mal escrito\nPruebe «vorlane-sheets --help».\n";
  QTest::newRow("option over the settings")
      << QStringList{"--language", "es"} + tooFew << QStringList{"LANGUAGE=de", "LANG=de_DE"}
      << "vorlane-sheets: --pupils: se esperaba un número entero del 1 al 500, no «0»\nPruebe "
         "«vorlane-sheets --help».\n";
  QTest::newRow("unknown language is English")
      << tooFew << QStringList{"LANGUAGE=xx", "LANG=xx_YY.UTF-8"}
      << "vorlane-sheets: --pupils: expected a whole number from 1 to 500, got '0'\nTry "
         "'vorlane-sheets --help'.\n";
  // gettext gives LANGUAGE no say while the locale is C, and the program is held to the same: de
  // is set, yet the text is English.
  QTest::newRow("LANGUAGE ignored in the C locale")
      << tooFew << QStringList{"LANGUAGE=de", "LANG=C"}
      << "vorlane-sheets: --pupils: expected a whole number from 1 to 500, got '0'\nTry "
         "'vorlane-sheets --help'.\n";
  QTest::newRow("German help") << QStringList{"--help"} << QStringList{"LANG=de_DE.UTF-8"}
                               << "Anzahl der Blätter, eines pro Schüler";
  // The option stands after --help, so the language has to be known before the help is worded,
  // whatever the order of the two.
  QTest::newRow("French help") << QStringList{"--help", "--language", "fr"} << QStringList{}
                               << "Fait des fiches imprimables pour Vorlane";
  QTest::newRow("Spanish help, Qt's words too")
      << QStringList{"--help", "--language", "es"} << QStringList{}
      << "Uso: vorlane-sheets [opciones]";
  QTest::newRow("German refusal in Qt's words")
      << QStringList{"--nonsense"} << QStringList{"LANGUAGE=de", "LANG=de_DE.UTF-8"}
      << "vorlane-sheets: Unbekannte Option „nonsense“.\nSiehe „vorlane-sheets --help“.\n";
  // The expected text stops just before the code, so the row does not depend on which code the
  // seed gives.
  QTest::newRow("Spanish set made")
      << QStringList{"--language", "es", "--seed", "3", "--output", "s.pdf"} << QStringList{}
      << "Se han escrito s.pdf y s-key.pdf (código del juego ";
}

void LanguageOutputTest::messagesComeInTheLanguageAsked() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, environment);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  const Run run = Sheets(arguments, environment, folder.path());
  // The run's own exit code picks the check: a success needs the text somewhere in the output, a
  // failure needs code 2 and the whole error text. A row meant to be refused does not pass by
  // succeeding, since its refusal would then have to be in the output.
  if (run.exitCode == 0) {
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));
  } else {
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, expected);
  }
}

void LanguageOutputTest::anUnavailableLanguageIsRefusedNamingThoseThereAre() {
  QTemporaryDir folder;
  const Run run = Sheets({"--language", "xx", "--output", "s.pdf"}, {}, folder.path());
  QCOMPARE(run.exitCode, 2);
  // The list leaves out pseudo, though other tests here run the program in it.
  QCOMPARE(run.err, QStringLiteral("vorlane-sheets: --language: 'xx' is not available; the "
                                   "languages are de, en, es, fr\nTry 'vorlane-sheets --help'.\n"));
  // The refusal has to come before any output is written, so no half-finished set is left behind.
  QVERIFY(!QFile::exists(folder.filePath("s.pdf")));
  // An unknown language cannot word its own refusal, so the settings decide which language the
  // message is in.
  const Run inGerman = Sheets({"--language", "xx"}, {"LANGUAGE=de", "LANG=de_DE.UTF-8"});
  QCOMPARE(inGerman.exitCode, 2);
  QVERIFY2(inGerman.err.startsWith("vorlane-sheets: --language: „xx“ ist nicht verfügbar; die "
                                   "Sprachen sind de, en, es, fr\n"),
           qPrintable(inGerman.err));
}

// Sheet counts such as "Blatt 1 von 2" go with the --pupils 2 of the test; change one and the
// other must follow.
void LanguageOutputTest::thePupilsSheetIsInTheSetsLanguage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("German") << "de"
                          << QStringList{"Vorlane-Arbeitsblatt", "Klasse:",       "Datum:",
                                         "Blatt 1 von 2",        "Satzcode",      "Zeichne BAC mit",
                                         "Schnittpunkt:",        "Originalgröße", "Schenkel"};
  QTest::newRow("French") << "fr"
                          << QStringList{"Fiche Vorlane",  "Fiche 1 sur 2",        "Code de série",
                                         "Trace BAC de",   "Point d'intersection", "taille réelle",
                                         "au carreau près"};
  QTest::newRow("Spanish") << "es"
                           << QStringList{"Ficha Vorlane", "Nombre:",       "Clase:",
                                          "Fecha:",        "Hoja 1 de 2",   "Código del juego",
                                          "Dibuja BAC de", "Se cortan en:", "tamaño real"};
}

// A set made with --language has its pupils' sheets in that language, with none of the
// English texts left on them.
void LanguageOutputTest::thePupilsSheetIsInTheSetsLanguage() {
  QFETCH(QString, language);
  QFETCH(QStringList, shown);
  QTemporaryDir folder;
  const Run run = Sheets({"--pupils", "2", "--exercises", "3", "--seed", "8", "--language",
                          language, "--output", "s.pdf"},
                         {}, folder.path());
  QCOMPARE(run.exitCode, 0);
  const QStringList pages = PdfPageTexts(folder.filePath("s.pdf"));
  // One page for each pupil. QCOMPARE leaves the test when the count differs, so pages[0] below is
  // not read from an empty list.
  QCOMPARE(pages.size(), 2);
  for (const QString &text : shown) QVERIFY2(pages[0].contains(text), qPrintable(text));
  // The search heeds case and spelling, which keeps near words apart: "Datum:" does not match
  // "Date:", nor "Clase:" match "Class:".
  for (const char *english : {"class sheet", "Class:", "Date:", "Sheet 1 of 2", "Set code", "Draw",
                              "I think they cross at", "actual size", "arms"})
    QVERIFY2(!pages[0].contains(english), english);
}

void LanguageOutputTest::theReportsTableKeepsItsEnglishTokens_data() {
  QTest::addColumn<QString>("language");
  // The pseudo-language alters the texts it takes from the catalogue, so a header or slip name
  // that went through it would differ from the English table.
  for (const char *language : {"de", "fr", "es", "pseudo"}) QTest::newRow(language) << language;
}

// The report's CSV is read by spreadsheets and scripts: its header and slip names are the
// same whatever language the set is in.
void LanguageOutputTest::theReportsTableKeepsItsEnglishTokens() {
  QFETCH(QString, language);
  QTemporaryDir folder;
  const QStringList set{"--pupils", "2", "--exercises", "2", "--seed", "5"};
  QCOMPARE(Sheets(set + QStringList{"--output", "c.pdf"}, {}, folder.path()).exitCode, 0);
  QFile answers(folder.filePath("c-answers.csv"));
  QVERIFY(answers.open(QIODevice::ReadOnly));
  QByteArray filled = answers.readAll();
  answers.close();
  // An empty line holds the sheet's number, then room for a name and an X and Y for each of 2
  // exercises, hence five commas. Ann answers both; Ben's first X is no number and his second
  // exercise stays blank. The leading line break ties each match to the start of a line.
  filled.replace("\n1,,,,,", "\n1,Ann,3,4,20,0").replace("\n2,,,,,", "\n2,Ben,x,5,,");
  QVERIFY(answers.open(QIODevice::WriteOnly | QIODevice::Truncate));
  answers.write(filled);
  // Closing writes out what is still buffered; the program that reads the file next is another
  // process and could miss it.
  answers.close();

  // Marks the same answers each time, with just the language and the output's name changed. The
  // name becomes a prefix, as in other-report.csv, so both reports lie side by side in the folder.
  const auto mark = [&](const QString &asked, const QString &output) {
    return Sheets(
        set + QStringList{"--mark", "c-answers.csv", "--output", output, "--language", asked}, {},
        folder.path());
  };
  const Run english = mark("en", "en");
  QCOMPARE(english.exitCode, 0);
  const Run other = mark(language, "other");
  QCOMPARE(other.exitCode, 0);
  QVERIFY2(other.out != english.out, qPrintable(other.out));  // the message is translated
  QFile englishCsv(folder.filePath("en-report.csv"));
  QFile otherCsv(folder.filePath("other-report.csv"));
  QVERIFY(englishCsv.open(QIODevice::ReadOnly) && otherCsv.open(QIODevice::ReadOnly));
  const QByteArray table = englishCsv.readAll();
  // Without these two checks a pair of empty tables would count as equal. The slip name comes from
  // Ben's x.
  QVERIFY(table.contains("sheet,name,exercise,crossing_x,crossing_y,x,y,verdict,slip"));
  QVERIFY(table.contains("not-a-number"));
  QCOMPARE(otherCsv.readAll(), table);
}

void LanguageOutputTest::theReportIsInTheLanguageTheSetWasMadeIn_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("German") << "de"
                          << QStringList{"Klassenbericht", "Schüler nach Blatt", "Bearbeitet",
                                         "Fehlerarten",    "Winkel vertauscht",  "keine Zahl",
                                         "Fördergruppen",  "Rückmeldezettel",    "Dein X oder Y",
                                         "Seite 1"};
  QTest::newRow("French") << "fr"
                          << QStringList{"Bilan de la classe", "Élèves par feuille", "Réussite",
                                         "angles inversés",    "pas un nombre",      "remédiation",
                                         "Coupons de retour",  "Ton X ou ton Y"};
  QTest::newRow("Spanish") << "es" << QStringList{"Informe de la clase", "Alumnos por hoja",
                                                  "Porcentaje",          "ángulos intercambiados",
                                                  "no es un número",     "Grupos de refuerzo",
                                                  "Tu X o tu Y",         "Página 1"};
}

// A set made with --language names it in its answers file, and marking that file gives the
// report in that language without being told; --language still chooses another. The
// report's CSV and the markbook are the same, byte for byte, whatever the language.
void LanguageOutputTest::theReportIsInTheLanguageTheSetWasMadeIn() {
  QFETCH(QString, language);
  QFETCH(QStringList, shown);
  QTemporaryDir folder;
  const QStringList set{"--pupils", "2", "--exercises", "2", "--seed", "5"};
  // Here the set itself is made in the language, unlike in the table test above, where --language
  // is given at marking.
  QCOMPARE(Sheets(set + QStringList{"--language", language, "--output", "c.pdf"}, {}, folder.path())
               .exitCode,
           0);
  QFile answers(folder.filePath("c-answers.csv"));
  QVERIFY(answers.open(QIODevice::ReadOnly));
  QByteArray filled = answers.readAll();
  answers.close();
  // The code in brackets, as in "Vorlane answers (de) for set ", is what names the language when
  // the file is marked. It is checked before the answers are filled in.
  QVERIFY(filled.startsWith("Vorlane answers (" + language.toUtf8() + ") for set "));
  filled.replace("\n1,,,,,", "\n1,Ann,3,4,20,0").replace("\n2,,,,,", "\n2,Ben,x,5,,");
  QVERIFY(answers.open(QIODevice::WriteOnly | QIODevice::Truncate));
  answers.write(filled);
  answers.close();

  // No --language here, and the settings say English, so a report in another language can have
  // taken it from the answers file alone.
  const Run inItsLanguage =
      Sheets(set + QStringList{"--mark", "c-answers.csv", "--output", "own"}, {}, folder.path());
  QCOMPARE(inItsLanguage.exitCode, 0);
  const Run inEnglish =
      Sheets(set + QStringList{"--mark", "c-answers.csv", "--output", "en", "--language", "en"}, {},
             folder.path());
  QCOMPARE(inEnglish.exitCode, 0);

  // The pages are joined because a text may stand on any of them.
  const QString own = PdfPageTexts(folder.filePath("own-report.pdf")).join('\n');
  for (const QString &text : shown) QVERIFY2(own.contains(text), qPrintable(text));
  // The list is used twice: none of these may be in the set's own report, and all must be in the
  // English one. The second check shows that they are spelled as the report prints them, so that
  // their absence from the first means something.
  const char *const english[] = {"Class report",      "Pupils by sheet", "Re-teach",
                                 "Feedback slips",    "not-a-number",    "angles-swapped",
                                 "Right per exercise"};
  for (const char *text : english) QVERIFY2(!own.contains(text), text);
  const QString asked = PdfPageTexts(folder.filePath("en-report.pdf")).join('\n');
  for (const char *text : english) QVERIFY2(asked.contains(text), text);

  for (const QString &file : {QStringLiteral("report.csv"), QStringLiteral("markbook.csv")}) {
    QFile ownCsv(folder.filePath("own-" + file));
    QFile englishCsv(folder.filePath("en-" + file));
    QVERIFY(ownCsv.open(QIODevice::ReadOnly) && englishCsv.open(QIODevice::ReadOnly));
    const QByteArray table = englishCsv.readAll();
    // The three bytes are the UTF-8 byte order mark, ahead of the header. This also rules out two
    // empty files matching.
    QVERIFY(table.startsWith("\xEF\xBB\xBFsheet,name,"));
    QCOMPARE(ownCsv.readAll(), table);
  }
}

void LanguageOutputTest::noTextOfTheHelpOrTheRefusalsStaysEnglishInThePseudoLanguage() {
  const Run help = Sheets({"--help"}, {"LANGUAGE=pseudo"});
  QCOMPARE(help.exitCode, 0);
  int ours = 0;
  for (const QString &line : help.out.split('\n')) {
    if (line.isEmpty()) continue;
    // Two spaces part the option from its text, so the last piece of such a line is the translated
    // one. The option's name stays as typed and is not searched for accents.
    ++ours;
    // An option's line, or a line of the description: the text after the option's column.
    const QString text = line.trimmed().startsWith("--") ? line.section("  ", -1) : line;
    QVERIFY2(text.contains(kPseudoLetters), qPrintable(line));
  }
  // Keeps the loop from passing on help that is empty or nearly so.
  QVERIFY(ours >= 12);

  // Those of Qt's own words too: an unknown option, a value missing at the end.
  const QList<QStringList> refused{{"--nonsense"},
                                   {"--pupils"},
                                   {"-x"},
                                   {"--pupils", "0"},
                                   {"--exercises", "x"},
                                   {"--paper", "a3"},
                                   {"--layout", "x"},
                                   {"--seed", "-1"},
                                   {"--code", "lucky"},
                                   {"--code", "EZN2-NSKB"},
                                   {"--code", "EZN2-NSKA", "--pupils", "3"},
                                   {"--code", "EZN2-NSKA", "--exercises", "3"},
                                   {"--code", "1", "--seed", "1"},
                                   {"--sheets", "0"},
                                   {"--pupils", "1", "--pupils", "2"},
                                   {"stray"},
                                   {"--mark", "a.csv"},
                                   {"--language", "xx"},
                                   // The files' failures, as the program words them.
                                   {"--seed", "1", "--output", "missing/s.pdf"},
                                   {"--seed", "1", "--mark", "missing.csv"},
                                   {"--seed", "1", "--output", "."},
                                   {"--seed", "1", "--output", "set/"}};
  for (const QStringList &arguments : refused) {
    const Run run = Sheets(arguments, {"LANGUAGE=pseudo"});
    QCOMPARE(run.exitCode, 2);
    const QStringList lines = run.err.split('\n');
    // Two lines, each ended by a line break, split into three parts, the last of them empty. A
    // missing or extra line changes the count, and lines[0] and lines[1] are read only once it is
    // right.
    QCOMPARE(lines.size(), 3);
    // The second line is one catalogue text, so it is bracketed from end to end. The first opens
    // with the program's name, so only the padding is looked for, and PlainEnglishIn searches the
    // rest word by word.
    QVERIFY2(lines[0].contains('~') && lines[1].startsWith("[") && lines[1].endsWith("~]"),
             qPrintable(arguments.join(' ') + ": " + run.err));
    QVERIFY2(PlainEnglishIn(lines[0]).isEmpty(),
             qPrintable(arguments.join(' ') + ": " + PlainEnglishIn(lines[0]).join(' ')));
  }
}

// Makes a main() with no GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(LanguageOutputTest)
#include "language_output_tests.moc"

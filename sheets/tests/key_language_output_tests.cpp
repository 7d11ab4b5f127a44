// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's key and the documents' titles in the set's language, as vorlane-sheets
// writes them, read back with poppler's tools.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "pdf_reading.h"
#include "pdf_words.h"

namespace {

// Runs the built program in a temporary folder, then reads the text, word positions and titles of
// the PDFs it leaves there. The key is looked for beside the sheets under a name made from the
// output's, s.pdf giving s-key.pdf. One test uses the pseudo-language to find words that bypass
// the catalogue, one compares the real translations, and one fills in the answers file and marks
// it to get a report. The set's code is read off the printed key where the test doesn't choose it,
// and ties the key to the titles.
const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// The sheets' and the key's margin, 7 mm, in points.
constexpr double kMarginPoints = 7 * 72 / 25.4;

// The locale is fixed so that the machine's own settings can't change the result. An empty LC_ALL
// or LC_MESSAGES counts as unset, which leaves LANG to decide wherever --language doesn't.
Run Sheets(const QStringList &arguments, const QString &folder) {
  return RunProgram(kProgram, arguments, folder,
                    {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"});
}

// Every page's words clear of each other and of the margins.
void CheckTheWordsFit(const std::vector<PdfWordPage> &pages) {
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const QString page = QStringLiteral("page %1: ").arg(p + 1);
    const QStringList colliding = CollidingWords(pages[p]);
    // On a failure this returns from the helper only: the calling test is marked as failed but
    // goes on with its next line.
    QVERIFY2(colliding.isEmpty(), qPrintable(page + colliding.join('\n')));
    const QStringList outside = WordsInMargin(pages[p], kMarginPoints);
    QVERIFY2(outside.isEmpty(), qPrintable(page + outside.join('\n')));
  }
}

}  // namespace

// Qt Test finds these slots by name and runs the one ending in _data first, to fill the table
// whose rows the other fetches. The two names of a pair have to be changed together.
class KeyLanguageOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void theKeyInThePseudoLanguageFitsAndKeepsNoEnglish_data();
  void theKeyInThePseudoLanguageFitsAndKeepsNoEnglish();
  void theKeyAndTitlesAreInTheSetsLanguage_data();
  void theKeyAndTitlesAreInTheSetsLanguage();
  void theReportsTitleIsInTheSetsLanguage_data();
  void theReportsTitleIsInTheSetsLanguage();
};

void KeyLanguageOutputTest::theKeyInThePseudoLanguageFitsAndKeepsNoEnglish_data() {
  QTest::addColumn<QStringList>("set");
  QTest::addColumn<int>("pages");
  QTest::newRow("A4, one pupil, one exercise")
      << QStringList{"--paper", "a4", "--pupils", "1", "--exercises", "1", "--seed", "2"} << 1;
  QTest::newRow("A4, 30 pupils, ten exercises one a page")
      << QStringList{"--paper", "a4",       "--pupils",     "30",     "--exercises",
                     "10",      "--layout", "one-per-page", "--seed", "5"}
      << 2;
  // The seed is the largest 32-bit unsigned number. The 34 pages are 33 full ones of 15 sheets,
  // 495 in all, and a last one with 5.
  QTest::newRow("Letter, 500 pupils, ten exercises, a seed too large for a code")
      << QStringList{"--paper",     "letter", "--pupils", "500",
                     "--exercises", "10",     "--seed",   "4294967295"}
      << 34;
  QTest::newRow("Letter, one pupil, ten exercises one a page")
      << QStringList{"--paper", "letter",   "--pupils",     "1",      "--exercises",
                     "10",      "--layout", "one-per-page", "--seed", "9"}
      << 1;
}

// Under the pseudo-language every word of the key that comes from the catalogue is accented:
// what is left plain is what the teacher types (the command and its options' values) and
// the set's code.
void KeyLanguageOutputTest::theKeyInThePseudoLanguageFitsAndKeepsNoEnglish() {
  QFETCH(QStringList, set);
  QFETCH(int, pages);
  QTemporaryDir folder;
  const Run run =
      Sheets(set + QStringList{"--language", "pseudo", "--output", "s.pdf"}, folder.path());
  QCOMPARE(run.exitCode, 0);
  const QString key = folder.filePath("s-key.pdf");
  const std::vector<PdfWordPage> read = PdfWordPages(key);
  QCOMPARE(static_cast<int>(read.size()), pages);
  CheckTheWordsFit(read);
  const QString code = QRegularExpression(QStringLiteral("--code (\\S+)"))
                           .match(PdfPageTexts(key).at(0))
                           .captured(1);
  // With no match the captured code is empty, and the pattern below would end in an alternative
  // that matches the empty string.
  QVERIFY(!code.isEmpty());
  // The code is escaped so that its characters are matched literally, whatever they mean in a
  // pattern.
  const QRegularExpression typed(QStringLiteral("a4|letter|") + QRegularExpression::escape(code));
  for (std::size_t p = 0; p < read.size(); ++p) {
    const QStringList english = PlainEnglishWords(read[p], typed);
    QVERIFY2(english.isEmpty(),
             qPrintable(QStringLiteral("page %1: ").arg(p + 1) + english.join('\n')));
  }
  // The title is in the PDF's metadata, not on a page, so the word check above doesn't reach it.
  QVERIFY2(PdfInfo(key, QStringLiteral("Title")).contains(QString::fromUtf8("Vörlàñé")),
           qPrintable(PdfInfo(key, QStringLiteral("Title"))));
}

void KeyLanguageOutputTest::theKeyAndTitlesAreInTheSetsLanguage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QStringList>("shown");  // on the key's first page
  // Both titles end in a space because the test appends the code it reads from the key.
  QTest::addColumn<QString>("keyTitle");
  QTest::addColumn<QString>("sheetsTitle");
  // The counts, the paper and the layout in these texts follow from the arguments the test passes:
  // 2 pupils, 3 exercises, Letter, one exercise a page. A change to those arguments has to be made
  // in each language's row too.
  QTest::newRow("German") << "de"
                          << QStringList{"LÖSUNGSBLATT",
                                         "Vorlane-Klassenblätter",
                                         "Satzcode",
                                         "2 Schüler, 3 Aufgaben pro Blatt, Papier US-Letter, eine "
                                         "Aufgabe pro Seite",
                                         "Um denselben Satz noch einmal zu drucken: vorlane-sheets "
                                         "--code",
                                         "Schnittpunkt der Schenkel",
                                         "Blatt 2",
                                         "Aufgabe 3",
                                         "Seite 1 von 1"}
                          << "Vorlane-Lösungsblatt, Satzcode "
                          << "Vorlane-Klassenblätter, Satzcode ";
  QTest::newRow("French") << "fr"
                          << QStringList{QString::fromUtf8("CORRIGÉ DU PROFESSEUR"),
                                         "Fiches de classe Vorlane",
                                         QString::fromUtf8("Code de série"),
                                         QString::fromUtf8("2 élèves, 3 exercices par feuille, "
                                                           "papier Lettre US, un exercice par "
                                                           "page"),
                                         QString::fromUtf8("Pour imprimer à nouveau la même série"),
                                         QString::fromUtf8("côtés se coupent"),
                                         "Feuille 2",
                                         "Exercice 3",
                                         "Page 1 sur 1"}
                          << QString::fromUtf8("Corrigé Vorlane, code de série ")
                          << QString::fromUtf8("Fiches de classe Vorlane, code de série ");
  QTest::newRow("Spanish") << "es"
                           << QStringList{"SOLUCIONARIO DEL PROFESOR",
                                          "Hojas de clase de Vorlane",
                                          QString::fromUtf8("Código del juego"),
                                          QString::fromUtf8("2 alumnos, 3 ejercicios por hoja, "
                                                            "papel Carta (EE. UU.), un ejercicio "
                                                            "por página"),
                                          "Para imprimir de nuevo el mismo juego: vorlane-sheets",
                                          "se cortan los lados",
                                          "Hoja 2",
                                          "Ejercicio 3",
                                          QString::fromUtf8("Página 1 de 1")}
                           << QString::fromUtf8("Solucionario de Vorlane, código del juego ")
                           << QString::fromUtf8("Hojas de clase de Vorlane, código del juego ");
}

// A set made with --language has its key in that language, with none of the English texts
// left on it, and both PDFs' titles translated.
void KeyLanguageOutputTest::theKeyAndTitlesAreInTheSetsLanguage() {
  QFETCH(QString, language);
  QFETCH(QStringList, shown);
  QFETCH(QString, keyTitle);
  QFETCH(QString, sheetsTitle);
  QTemporaryDir folder;
  const Run run =
      Sheets({"--pupils", "2", "--exercises", "3", "--paper", "letter", "--layout", "one-per-page",
              "--seed", "8", "--language", language, "--output", "s.pdf"},
             folder.path());
  QCOMPARE(run.exitCode, 0);
  const QString key = folder.filePath("s-key.pdf");
  const QStringList pages = PdfPageTexts(key);
  // Stops the test before pages[0] is read if the key has no page.
  QCOMPARE(pages.size(), 1);
  // pdftotext -layout may set a line's words further apart than they are written.
  const QString text = pages[0].simplified();
  for (const QString &words : shown) QVERIFY2(text.contains(words), qPrintable(words));
  // The search is exact and minds capitals, so these texts are chosen not to occur in a correct
  // translation. "Sheet" doesn't match the command's own vorlane-sheets, "Exercise" doesn't match
  // the French "Exercice", and "Page 1 of 1" is given whole because "Page 1" is also right in
  // French.
  for (const char *english :
       {"TEACHER'S KEY", "class sheets", "Set code", "pupils", "exercises", "Letter paper",
        "To print the same set", "Each cell", "Sheet", "Exercise", "Page 1 of 1"})
    QVERIFY2(!text.contains(english), english);
  CheckTheWordsFit(PdfWordPages(key));
  const QString code = QRegularExpression(QStringLiteral("--code (\\S+)")).match(text).captured(1);
  // Both titles have to carry the same code as the command printed on the key.
  QCOMPARE(PdfInfo(key, QStringLiteral("Title")), keyTitle + code);
  QCOMPARE(PdfInfo(folder.filePath("s.pdf"), QStringLiteral("Title")), sheetsTitle + code);
}

void KeyLanguageOutputTest::theReportsTitleIsInTheSetsLanguage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("title");
  QTest::newRow("German") << "de"
                          << "Vorlane-Klassenbericht, Satzcode ";
  QTest::newRow("French") << "fr" << QString::fromUtf8("Bilan de classe Vorlane, code de série ");
  QTest::newRow("Spanish") << "es"
                           << QString::fromUtf8("Informe de clase de Vorlane, código del juego ");
  QTest::newRow("English") << "en"
                           << "Vorlane class report, set code ";
}

void KeyLanguageOutputTest::theReportsTitleIsInTheSetsLanguage() {
  QFETCH(QString, language);
  QFETCH(QString, title);
  QTemporaryDir folder;
  // A fixed code makes both runs work on the same set and gives the title a known ending.
  const QStringList set{"--code", "EZN2-NSKA", "--language", language};
  QCOMPARE(Sheets(set + QStringList{"--output", "c.pdf"}, folder.path()).exitCode, 0);
  QFile answers(folder.filePath("c-answers.csv"));
  QVERIFY(answers.open(QIODevice::ReadOnly));
  QByteArray filled = answers.readAll();
  answers.close();
  // Row 1 has to start with two empty fields; otherwise the replacement would change nothing and
  // the marking would run on an unfilled file.
  QVERIFY(filled.contains("\n1,,"));
  // The newline ties the match to the start of a row, so pupil 11 or 21 isn't filled in as well. A
  // row "1,,,," becomes "1,Ann,3,,": the fields after the second stay as they were.
  filled.replace("\n1,,", "\n1,Ann,3");
  QVERIFY(answers.open(QIODevice::WriteOnly | QIODevice::Truncate));
  answers.write(filled);
  // Closing writes out what is still buffered before the marking run opens the file.
  answers.close();
  const Run marked = Sheets(set + QStringList{"--mark", "c-answers.csv"}, folder.path());
  QCOMPARE(marked.exitCode, 0);
  QCOMPARE(PdfInfo(folder.filePath("c-report.pdf"), QStringLiteral("Title")), title + "EZN2-NSKA");
}

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included below, or the program won't link.
QTEST_MAIN(KeyLanguageOutputTest)
#include "key_language_output_tests.moc"

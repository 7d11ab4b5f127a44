// SPDX-License-Identifier: GPL-3.0-or-later
// The class report as a printer gets it, read back word by word with pdftotext: marked in
// the pseudo-language, whose every text is about 40 % longer, and in each translation, no
// word runs into another or into the margins, and in the pseudo-language none is English
// but the pupils' names and what Vorlane's own verdicts say.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "pdf_reading.h"
#include "pdf_words.h"

namespace {

const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

constexpr double kPointsPerMm = 72 / 25.4;
// The report's 15 mm at the sides; above and below, the 10 mm and 5 mm that its title and
// page number keep from the paper's edge. Less half a point: Qt's PDF writer gives a page
// whole points, so that an A4 page is a third of a point short.
constexpr double kSidePoints = 15 * kPointsPerMm - 0.5;
constexpr double kTopPoints = 10 * kPointsPerMm - 0.5;
constexpr double kFootPoints = 5 * kPointsPerMm - 0.5;

// The pupils' names and answers as typed, the set's code, A, B and the angles' names, and
// the words of Vorlane's verdicts, which are the pupil's window's and stay English in every
// language.
const QRegularExpression kKeptAsTheyAre(QStringLiteral(
    "Ann|Lee|Maria|de|los|Ángeles|Fernández|Córdoba|y|Figueroa|la|Cerda|Álvarez|Toledo|Bo|Cy|"
    "Brzęczyszczykiewiczówna-Featherstonehaugh|Ola|Zoë|[A-Z0-9]{4}-[A-Z0-9]{4}|A|B|BAC|ABD|X|Y|"
    "You|are|within|of|the|answer|Your|or|isn't|a|number|Right|Well|Done|Floating|point|"
    "overflow|twelve|[0-9.]+E[0-9]+"));

QStringList WordsBesideTheMargins(const PdfWordPage &page) {
  QStringList found;
  for (const PdfWord &word : page.words)
    if (word.left < kSidePoints || word.right > page.width - kSidePoints || word.top < kTopPoints ||
        word.bottom > page.height - kFootPoints)
      found << Described(word);
  return found;
}

// The template filled in with long names and answers of every sort: too far off to measure,
// not a number, a blank, answers near and far from the crossings; the last sheet has a name
// and nothing typed.
QByteArray Filled(QByteArray answers) {
  const char *const rows[] = {
      "\n1,Ann Lee,",
      "\n2,Maria de los Ángeles Fernández de Córdoba y Figueroa de la Cerda Álvarez de Toledo,",
      "\n3,Brzęczyszczykiewiczówna-Featherstonehaugh,",
      "\n4,Bo,",
      "\n5,Cy,",
      "\n6,Zoë,"};
  const char *const typed[] = {"1E38,1.5E38,twelve,4", "3,4,,", "0,0,20,0", "7,7,1,1",
                               "10.5,10,9,3",          ""};
  for (int i = 0; i < 6; ++i) {
    const QByteArray blank = "\n" + QByteArray::number(i + 1) + ",,";
    answers.replace(blank, rows[i] + QByteArray(typed[i]) + (*typed[i] ? "" : ","));
  }
  return answers;
}

}  // namespace

class ReportWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void noWordRunsIntoAnotherOrTheMargins_data();
  void noWordRunsIntoAnotherOrTheMargins();
};

void ReportWordsTest::noWordRunsIntoAnotherOrTheMargins_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("paper");
  for (const char *language : {"pseudo", "de", "fr", "es"})
    for (const char *paper : {"a4", "letter"})
      QTest::addRow("%s, %s", language, paper) << language << paper;
}

void ReportWordsTest::noWordRunsIntoAnotherOrTheMargins() {
  QFETCH(QString, language);
  QFETCH(QString, paper);
  QTemporaryDir folder;
  const QStringList set{"--pupils", "6", "--exercises", "2", "--seed", "2222", "--paper", paper};
  const QStringList settings{"LANGUAGE=", "LC_ALL=", "LANG=en_US.UTF-8"};
  QCOMPARE(RunProgram(kProgram, set + QStringList{"--language", language, "--output", "c.pdf"},
                      folder.path(), settings)
               .exitCode,
           0);
  QFile answers(folder.filePath("c-answers.csv"));
  QVERIFY(answers.open(QIODevice::ReadOnly));
  const QByteArray filled = Filled(answers.readAll());
  answers.close();
  QVERIFY(answers.open(QIODevice::WriteOnly | QIODevice::Truncate));
  answers.write(filled);
  answers.close();
  const Run marked =
      RunProgram(kProgram, set + QStringList{"--mark", "c-answers.csv"}, folder.path(), settings);
  QVERIFY2(marked.exitCode == 0, qPrintable(marked.err));

  const std::vector<PdfWordPage> pages = PdfWordPages(folder.filePath("c-report.pdf"));
  QVERIFY(pages.size() >= 3);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PdfWordPage &page = pages[p];
    const QString where = QStringLiteral("page %1: ").arg(p + 1);
    QVERIFY2(page.words.size() > 20, qPrintable(where + "too few words read"));
    const QStringList colliding = CollidingWords(page);
    QVERIFY2(colliding.isEmpty(), qPrintable(where + colliding.join("\n")));
    const QStringList outside = WordsBesideTheMargins(page);
    QVERIFY2(outside.isEmpty(), qPrintable(where + outside.join("\n")));
    if (language != "pseudo") continue;
    const QStringList english = PlainEnglishWords(page, kKeptAsTheyAre);
    QVERIFY2(english.isEmpty(), qPrintable(where + english.join("\n")));
  }
}

QTEST_GUILESS_MAIN(ReportWordsTest)
#include "report_words_tests.moc"

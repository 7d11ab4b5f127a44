// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' sheets as a printer gets them, read back word by word with pdftotext: in each
// translation and in the pseudo-language, whose every text is about 40 % longer, no word
// runs into another or into the margins, and in the pseudo-language none is left English.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "pdf_reading.h"
#include "pdf_words.h"

namespace {

const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// The sheets' 7 mm margin, in the points pdftotext reads, less half a point: texts end on
// it, and Qt's PDF writer gives a page whole points, A4 842 by 595 rather than 841.89 by
// 595.28, so that the bottom margin of an A4 page is a third of a point short.
constexpr double kMarginPoints = 7 * 72 / 25.4 - 0.5;

// What stays as it is in every language: A and B, and the angles' names in the exercises.
const QRegularExpression kKeptAsTheyAre(QStringLiteral("A|B|BAC|ABD"));

}  // namespace

class PupilWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void noWordRunsIntoAnotherOrTheMargins_data();
  void noWordRunsIntoAnotherOrTheMargins();
};

void PupilWordsTest::noWordRunsIntoAnotherOrTheMargins_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("layout");
  QTest::addColumn<QString>("paper");
  QTest::addColumn<int>("exercises");
  for (const char *language : {"pseudo", "de", "fr", "es"})
    for (const char *layout : {"all-on-one", "one-per-page"})
      for (const char *paper : {"a4", "letter"})
        for (const int exercises : {10, 1})
          QTest::addRow("%s, %s, %s, %d exercises", language, layout, paper, exercises)
              << language << layout << paper << exercises;
}

// The last sheet of the largest class, "Sheet 500 of 500", as a reprint of it writes it.
void PupilWordsTest::noWordRunsIntoAnotherOrTheMargins() {
  QFETCH(QString, language);
  QFETCH(QString, layout);
  QFETCH(QString, paper);
  QFETCH(int, exercises);
  QTemporaryDir folder;
  const Run run = RunProgram(
      kProgram,
      {"--pupils", "500", "--sheets", "500", "--exercises", QString::number(exercises), "--layout",
       layout, "--paper", paper, "--seed", "4321", "--language", language, "--output", "s.pdf"},
      folder.path(), {"LANGUAGE=", "LC_ALL=", "LANG=en_US.UTF-8"});
  QCOMPARE(run.exitCode, 0);
  const std::vector<PdfWordPage> pages = PdfWordPages(folder.filePath("s.pdf"));
  QCOMPARE(static_cast<int>(pages.size()), layout == "one-per-page" ? exercises : 1);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PdfWordPage &page = pages[p];
    const QString where = QStringLiteral("page %1: ").arg(p + 1);
    QVERIFY2(page.words.size() > 100, qPrintable(where + "too few words read"));
    const QStringList colliding = CollidingWords(page);
    QVERIFY2(colliding.isEmpty(), qPrintable(where + colliding.join("\n")));
    const QStringList outside = WordsInMargin(page, kMarginPoints);
    QVERIFY2(outside.isEmpty(), qPrintable(where + outside.join("\n")));
    if (language != "pseudo") continue;
    const QStringList english = PlainEnglishWords(page, kKeptAsTheyAre);
    QVERIFY2(english.isEmpty(), qPrintable(where + english.join("\n")));
  }
}

QTEST_GUILESS_MAIN(PupilWordsTest)
#include "pupil_words_tests.moc"

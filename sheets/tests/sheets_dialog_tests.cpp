// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "pdf_reading.h"
#include "sheet_pages.h"
#include "sheets_dialog.h"

using vorlane::sheets::SheetsDialog;

namespace {

const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// The teacher's window, shown and driven by keys sent to it; saving goes to a path that
// the test gives instead of the file dialog.
class DialogFixture {
 public:
  DialogFixture() {
    dialog.setChooseSavePath([this](QWidget *, const QString &suggested) {
      ++asked;
      suggestedPath = suggested;
      return savePath;
    });
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog)) qFatal("the dialog did not become active");
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
  }
  void Type(const QString &text) {
    for (const QChar c : text) QTest::keyClick(dialog.windowHandle(), c.toLatin1());
  }
  // Replaces what the focused field holds.
  void Retype(const QString &text) {
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(text);
  }

  SheetsDialog dialog;
  QString savePath;
  QString suggestedPath;
  int asked = 0;
};

// Closes each message box with Enter, as a user would, keeping what it said.
class MessageBoxCloser : public QObject {
 public:
  MessageBoxCloser() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      said << box->text();
      QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    timer_.start(5);
  }
  QStringList said;

 private:
  QTimer timer_;
};

}  // namespace

class SheetsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void savesTheSameSetAsTheCommandLineFromTheSameOptions() {
    QTemporaryDir folder;
    DialogFixture f;
    f.savePath = folder.filePath("class.pdf");
    QCOMPARE(QApplication::focusWidget(), f.dialog.pupils);
    f.Retype("7");
    f.Press(Qt::Key_Tab);
    f.Retype("3");
    f.Press(Qt::Key_Tab);
    f.dialog.paper->setCurrentIndex(0);
    f.Press(Qt::Key_Down);  // from A4 to US Letter
    QCOMPARE(f.dialog.paper->currentText(), QStringLiteral("US Letter"));
    f.Press(Qt::Key_Tab);
    f.Type("4321");
    f.Press(Qt::Key_S, Qt::AltModifier);  // a mnemonic clicks after its short press animation

    QTRY_COMPARE(f.asked, 1);
    QVERIFY(f.suggestedPath.endsWith("vorlane-sheets.pdf"));
    QVERIFY2(f.dialog.status->text().contains("class-key.pdf"),
             qPrintable(f.dialog.status->text()));
    QVERIFY(f.dialog.status->text().contains("4321"));
    const QString sheets = folder.filePath("class.pdf");
    QCOMPARE(PdfPages(sheets), 7);
    QCOMPARE(PdfInfo(sheets, "Page size"), QStringLiteral("792 x 612 pts (letter)"));

    const Run run = RunProgram(kProgram,
                               {"--pupils", "7", "--exercises", "3", "--paper", "letter", "--seed",
                                "4321", "--output", "cli.pdf"},
                               folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfPageTexts(sheets), PdfPageTexts(folder.filePath("cli.pdf")));
    QCOMPARE(PdfPageTexts(folder.filePath("class-key.pdf")),
             PdfPageTexts(folder.filePath("cli-key.pdf")));
    QFile answers(folder.filePath("class-answers.csv")),
        cliAnswers(folder.filePath("cli-answers.csv"));
    QVERIFY(answers.open(QIODevice::ReadOnly) && cliAnswers.open(QIODevice::ReadOnly));
    QCOMPARE(answers.readAll(), cliAnswers.readAll());
  }

  void aSeedThatIsNotAWholeNumberIsRefusedBeforeAskingWhere() {
    QTemporaryDir folder;
    DialogFixture f;
    f.savePath = folder.filePath("class.pdf");
    f.dialog.seed->setFocus();
    f.Type("12.5");
    MessageBoxCloser closer;
    f.Press(Qt::Key_Return);  // Save is the default button
    QCOMPARE(closer.said,
             QStringList{QStringLiteral(
                 "The seed must be a whole number from 0 to 4294967295, got '12.5'.")});
    QCOMPARE(f.asked, 0);
    QCOMPARE(QApplication::focusWidget(), f.dialog.seed);
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  void cancellingTheFileDialogWritesNothing() {
    QTemporaryDir folder;
    DialogFixture f;
    QDir::setCurrent(folder.path());
    f.savePath.clear();
    f.Press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(f.asked, 1);
    QVERIFY(QDir(folder.path()).isEmpty());
    QVERIFY(f.dialog.status->text().isEmpty());
  }

  void aFolderThatIsGoneIsReportedAndNothingIsWritten() {
    QTemporaryDir folder;
    DialogFixture f;
    f.savePath = folder.filePath("gone/class.pdf");
    MessageBoxCloser closer;
    f.Press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(closer.said.size(), 1);
    QVERIFY2(closer.said[0].startsWith("Could not save: the folder '"), qPrintable(closer.said[0]));
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  // What Print… sends: the sheets, then the key, on the paper chosen, with no margins.
  void printingSendsTheSheetsThenTheKeyAsOneJob() {
    QTemporaryDir folder;
    const QString printed = folder.filePath("printed.pdf");
    vorlane::sheets::SetOptions options;
    options.pupils = 20;
    options.paper = vorlane::sheets::Paper::Letter;
    const auto set = vorlane::sheets::MakeClassSet(options);
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      vorlane::sheets::PrepareSheetPrinter(printer, set);
      vorlane::sheets::PaintSheetsAndKey(printer, set);
    }
    QVERIFY(vorlane::sheets::AnswerKeyPages(set) > 1);
    QCOMPARE(PdfPages(printed), 20 + vorlane::sheets::AnswerKeyPages(set));
    QCOMPARE(PdfInfo(printed, "Page size"), QStringLiteral("792 x 612 pts (letter)"));
    const QStringList pages = PdfPageTexts(printed);
    QVERIFY(pages[19].contains("Sheet 20 of 20"));
    QVERIFY(pages[20].contains("Answer key"));
  }
};

QTEST_MAIN(SheetsDialogTest)
#include "sheets_dialog_tests.moc"

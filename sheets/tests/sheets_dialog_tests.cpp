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
    QCOMPARE(f.dialog.layout->currentText(), QStringLiteral("All exercises on one page"));
    f.Press(Qt::Key_Down);
    QCOMPARE(f.dialog.layout->currentText(), QStringLiteral("One exercise per page"));
    f.Press(Qt::Key_Tab);
    f.Type("4321");                       // an old seed
    f.Press(Qt::Key_S, Qt::AltModifier);  // a mnemonic clicks after its short press animation

    QTRY_COMPARE(f.asked, 1);
    QVERIFY(f.suggestedPath.endsWith("vorlane-sheets.pdf"));
    QVERIFY2(f.dialog.status->text().contains("class-key.pdf"),
             qPrintable(f.dialog.status->text()));
    const QString sheets = folder.filePath("class.pdf");
    QCOMPARE(PdfPages(sheets), 7 * 3);
    QCOMPARE(PdfInfo(sheets, "Page size"), QStringLiteral("792 x 612 pts (letter)"));

    const Run run = RunProgram(kProgram,
                               {"--pupils", "7", "--exercises", "3", "--paper", "letter", "--seed",
                                "4321", "--layout", "one-per-page", "--output", "cli.pdf"},
                               folder.path());
    QCOMPARE(run.exitCode, 0);
    const QString code = run.out.section("set code ", 1).section(')', 0, 0);
    QVERIFY2(f.dialog.status->text().endsWith("set code " + code + "."),
             qPrintable(f.dialog.status->text() + " / " + run.out));
    QCOMPARE(PdfPageTexts(sheets), PdfPageTexts(folder.filePath("cli.pdf")));
    QCOMPARE(PdfPageTexts(folder.filePath("class-key.pdf")),
             PdfPageTexts(folder.filePath("cli-key.pdf")));
  }

  void aCodeThatIsNotOneIsRefusedBeforeAskingWhere_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a code") << "12.5"
                                << "The set code must be a code such as EZN2-NSKA or a seed from 0 "
                                   "to 4294967295, got '12.5'.";
    QTest::newRow("mistyped") << "EZN2-NSKB"
                              << "The set code 'EZN2-NSKB' does not check out: a character may be "
                                 "mistyped.";
  }
  void aCodeThatIsNotOneIsRefusedBeforeAskingWhere() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QTemporaryDir folder;
    DialogFixture f;
    f.savePath = folder.filePath("class.pdf");
    f.Press(Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.dialog.code);
    f.Type(typed);
    MessageBoxCloser closer;
    f.Press(Qt::Key_Return);  // Save is the default button
    QCOMPARE(closer.said, QStringList{message});
    QCOMPARE(f.asked, 0);
    QCOMPARE(QApplication::focusWidget(), f.dialog.code);
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  // A code stands for its pupils and exercises, so typing one shows them; changing them
  // afterwards asks for another set than the code's, which is refused.
  void aCodeShowsItsPupilsAndExercises() {
    QTemporaryDir folder;
    DialogFixture f;
    f.savePath = folder.filePath("class.pdf");
    f.Press(Qt::Key_D, Qt::AltModifier);
    f.Type("ezn2-nska");
    QCOMPARE(f.dialog.pupils->value(), 30);
    QCOMPARE(f.dialog.exercises->value(), 5);
    f.Press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(f.asked, 1);
    QVERIFY2(f.dialog.status->text().endsWith("set code EZN2-NSKA."),
             qPrintable(f.dialog.status->text()));
    QCOMPARE(PdfPages(f.savePath), 30);

    f.Press(Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.dialog.pupils);
    f.Retype("29");
    MessageBoxCloser closer;
    f.Press(Qt::Key_Return);
    QCOMPARE(closer.said, QStringList{"The set code EZN2-NSKA is for 30 pupils, got '29'."});
    QCOMPARE(f.asked, 1);
  }

  void theLayoutHasItsShortcut() {
    DialogFixture f;
    f.Press(Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.dialog.layout);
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

  // What Print… sends: the key on its own first, then the sheets, on the paper chosen with
  // no margins; with pages chosen in the print dialog, only those sheets' pages.
  void printingSendsTheKeyThenTheSheets() {
    QTemporaryDir folder;
    vorlane::sheets::SetOptions options;
    options.pupils = 20;
    options.paper = vorlane::sheets::Paper::Letter;
    const auto set = vorlane::sheets::MakeClassSet(options);
    const auto print = [&](const QPageRanges &pages) {
      QStringList files;
      for (const auto &job : vorlane::sheets::PrintJobs(set, pages)) {
        files << folder.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(files.back());
        vorlane::sheets::PrepareSheetPrinter(printer, set);
        printer.setDocName(job.title);
        job.paint(printer);
        [&] { QCOMPARE(PdfInfo(files.back(), "Title"), job.title); }();
      }
      return files;
    };

    const QStringList all = print({});
    QCOMPARE(all.size(), 2);
    QVERIFY(vorlane::sheets::AnswerKeyPages(set) > 1);
    QCOMPARE(PdfPages(all[0]), vorlane::sheets::AnswerKeyPages(set));
    for (const QString &page : PdfPageTexts(all[0]))
      QVERIFY(page.trimmed().startsWith("TEACHER'S KEY"));
    QCOMPARE(PdfPages(all[1]), 20);
    QCOMPARE(PdfInfo(all[1], "Page size"), QStringLiteral("792 x 612 pts (letter)"));
    QVERIFY(PdfPageTexts(all[1])[19].contains("Sheet 20 of 20"));

    QPageRanges chosen;
    chosen.addRange(3, 4);
    chosen.addRange(20, 20);
    const QStringList some = print(chosen);
    QCOMPARE(some.size(), 1);
    const QStringList pages = PdfPageTexts(some[0]);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains("Sheet 3 of 20"));
    QVERIFY(pages[1].contains("Sheet 4 of 20"));
    QVERIFY(pages[2].contains("Sheet 20 of 20"));
  }
};

QTEST_MAIN(SheetsDialogTest)
#include "sheets_dialog_tests.moc"

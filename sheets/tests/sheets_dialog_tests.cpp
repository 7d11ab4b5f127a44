// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QFile>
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
  // no margins; with pages chosen in the print dialog, only those pages and no key. Printed
  // to a file, the key goes beside the sheets.
  void printingSendsTheKeyThenTheSheets_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("firstLines");
    QTest::newRow("all") << "all-on-one"
                         << "" << 20 << QStringList{"Sheet 1 of 20", "Sheet 20 of 20"};
    QTest::newRow("some pages") << "all-on-one"
                                << "3-4,20" << 3
                                << QStringList{"Sheet 3 of 20", "Sheet 4 of 20", "Sheet 20 of 20"};
    QTest::newRow("some pages, one exercise a page")
        << "one-per-page"
        << "6-7" << 2 << QStringList{"Sheet 2 of 20", "Sheet 2 of 20"};
  }
  void printingSendsTheKeyThenTheSheets() {
    QFETCH(QString, layout);
    QFETCH(QString, chosen);
    QFETCH(int, pages);
    QFETCH(QStringList, firstLines);
    QTemporaryDir folder;
    DialogFixture f;
    int offered = 0;
    bool fullPage = false;
    const QString printed = folder.filePath("printed.pdf");
    f.dialog.setChoosePrinter([&](QWidget *, QPrinter &printer, int sheetPages) {
      offered = sheetPages;
      fullPage = printer.fullPage();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      if (!chosen.isEmpty()) printer.setPageRanges(QPageRanges::fromString(chosen));
      return true;
    });
    f.dialog.pupils->setValue(20);
    f.dialog.paper->setCurrentIndex(1);
    f.dialog.layout->setCurrentIndex(f.dialog.layout->findData(layout));
    f.dialog.print->setFocus();
    f.Press(Qt::Key_Space);

    QTRY_VERIFY(!f.dialog.status->text().isEmpty());
    QCOMPARE(offered, layout == "one-per-page" ? 100 : 20);
    QVERIFY(fullPage);
    QCOMPARE(PdfPages(printed), pages);
    QCOMPARE(PdfInfo(printed, "Page size"), QStringLiteral("792 x 612 pts (letter)"));
    QVERIFY(PdfInfo(printed, "Title").startsWith("Vorlane class sheets, set code "));
    const QStringList texts = PdfPageTexts(printed);
    QVERIFY(texts.first().contains(firstLines.first()));
    QVERIFY(texts.last().contains(firstLines.last()));
    const QString key = folder.filePath("printed-key.pdf");
    if (chosen.isEmpty()) {
      QVERIFY(PdfInfo(key, "Title").startsWith("Vorlane teacher's key, set code "));
      QVERIFY(PdfPages(key) > 1);
      for (const QString &page : PdfPageTexts(key))
        QVERIFY(page.trimmed().startsWith("TEACHER'S KEY"));
      QVERIFY(f.dialog.status->text().startsWith("Sent the key, then 20 sheets, to the printer"));
    } else {
      QVERIFY(!QFile::exists(key));
      QVERIFY2(f.dialog.status->text().startsWith("Sent pages " + chosen +
                                                  " of the sheets to the printer, without the key"),
               qPrintable(f.dialog.status->text()));
    }
  }
};

QTEST_MAIN(SheetsDialogTest)
#include "sheets_dialog_tests.moc"

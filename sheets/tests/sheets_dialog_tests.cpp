// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "pdf_reading.h"
#include "set_code.h"
#include "sheet_pages.h"
#include "sheets_dialog.h"

using vorlane::sheets::SheetsDialog;

namespace {

// Drives the teacher's window with key presses and compares what it writes, says and asks with
// what the command-line program and the set functions give. A test builds a DialogFixture, sets
// its savePath, sends keys, then looks at the status text, the count of save questions or the text
// of a message box. Modal boxes block the call that opens them, so a MessageBoxCloser or a timer
// must be running beforehand. A button pressed by its mnemonic clicks a little later, which is why
// those checks poll with QTRY macros while those after Enter compare at once.
const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// The teacher's window, shown and driven by keys sent to it; saving goes to a path that
// the test gives instead of the file dialog.
class DialogFixture {
 public:
  // Leaves the window active, since the tests read QApplication::focusWidget(), which needs an
  // active window. The callback holds this, so a fixture must stay where it was built.
  DialogFixture() {
    // savePath is read when the dialog asks, not here, so a test may set it after the fixture is
    // built. An empty path stands for a cancelled file dialog, and asked still goes up.
    dialog.setChooseSavePath([this](QWidget *, const QString &suggested) {
      ++asked;
      suggestedPath = suggested;
      return savePath;
    });
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog)) qFatal("the dialog did not become active");
  }
  // Sends the key to the window rather than to a field, so it lands wherever the focus is and can
  // also trigger a shortcut. A wrong tab order therefore makes later checks fail.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
  }
  void Type(const QString &text) {
    for (const QChar c : text) QTest::keyClick(dialog.windowHandle(), c.toLatin1());
  }
  // Replaces what the focused field holds.
  void Retype(const QString &text) {
    // Ctrl+A selects the old contents, and the first character typed then replaces them:
    // Retype("7") over "1" leaves 7, not 17.
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(text);
  }

  SheetsDialog dialog;
  QString savePath;
  QString suggestedPath;
  int asked = 0;
};

// Closes each message box with a key, Enter unless told otherwise, as a user would,
// keeping what it said.
class MessageBoxCloser : public QObject {
 public:
  // Must be built before the box opens: the box runs an event loop of its own inside the call that
  // opens it, and the timer is what still gets a turn there. Destroying the closer stops the
  // timer, so its scope decides which boxes it answers.
  explicit MessageBoxCloser(Qt::Key key = Qt::Key_Return,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    connect(&timer_, &QTimer::timeout, this, [this, key, modifiers] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      // Ticks come every 5 ms, so the same box may be seen again while it closes. Without the
      // handled_ test its text would be recorded twice and the key sent twice.
      if (!box || !box->isVisible() || box == handled_) return;
      handled_ = box;  // a button pressed by its letter clicks after a short animation
      said << box->text();
      QTest::keyClick(box->windowHandle(), key, modifiers);
    });
    timer_.start(5);
  }
  QStringList said;

 private:
  QTimer timer_;
  // Turns null when the box is deleted, so a later box that happens to get the same address still
  // counts as new.
  QPointer<QMessageBox> handled_;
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
    // The paper first shown depends on the locale, so it is set to A4 to make one Down key reach
    // US Letter.
    f.dialog.paper->setCurrentIndex(0);
    f.Press(Qt::Key_Down);  // from A4 to US Letter
    QCOMPARE(f.dialog.paper->currentText(), QStringLiteral("US Letter"));
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.dialog.layoutChoice->currentText(), QStringLiteral("All exercises on one page"));
    f.Press(Qt::Key_Down);
    QCOMPARE(f.dialog.layoutChoice->currentText(), QStringLiteral("One exercise per page"));
    f.Press(Qt::Key_Tab);
    f.Type("4321");                       // an old seed
    f.Press(Qt::Key_S, Qt::AltModifier);  // a mnemonic clicks after its short press animation

    QTRY_COMPARE(f.asked, 1);
    QVERIFY(f.suggestedPath.endsWith("vorlane-sheets.pdf"));
    QVERIFY2(f.dialog.status->text().contains("class-key.pdf"),
             qPrintable(f.dialog.status->text()));
    const QString sheets = folder.filePath("class.pdf");
    // One exercise per page: 7 pupils with 3 exercises each make 21 pages.
    QCOMPARE(PdfPages(sheets), 7 * 3);
    QCOMPARE(PdfInfo(sheets, "Page size"), QStringLiteral("792 x 612 pts (letter)"));

    const Run run = RunProgram(kProgram,
                               {"--pupils", "7", "--exercises", "3", "--paper", "letter", "--seed",
                                "4321", "--layout", "one-per-page", "--output", "cli.pdf"},
                               folder.path());
    QCOMPARE(run.exitCode, 0);
    // Cuts the code out of the program's output: from "(set code EZN2-NSKA)." the first section
    // leaves "EZN2-NSKA)." and the second stops at the bracket.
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
    // One character away from EZN2-NSKA, which other tests use as a good code, so the shape is
    // right and the check on the characters must catch it.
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
    // Enter clicks the button at once and the box runs inside that click, so the text is already
    // there when Press returns.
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

    f.Press(Qt::Key_U, Qt::AltModifier);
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
    QCOMPARE(QApplication::focusWidget(), f.dialog.layoutChoice);
  }

  void cancellingTheFileDialogWritesNothing() {
    QTemporaryDir folder;
    DialogFixture f;
    // A file written under a relative name would land in the working directory, so that is made
    // the folder checked for emptiness.
    QDir::setCurrent(folder.path());
    f.savePath.clear();
    f.Press(Qt::Key_S, Qt::AltModifier);
    // Waiting for the question first matters: the folder and the status are empty before the click
    // too, so checking them earlier would prove nothing.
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

  void thePaperFollowsTheRegionalSettings_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("paper");
    QTest::newRow("Germany") << QByteArray("de_DE.UTF-8") << "A4";
    QTest::newRow("United States") << QByteArray("en_US.UTF-8") << "US Letter";
    QTest::newRow("Canada") << QByteArray("en_CA.UTF-8") << "US Letter";
  }
  void thePaperFollowsTheRegionalSettings() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, paper);
    const QByteArray before = qgetenv("LC_ALL");
    qputenv("LC_ALL", locale);
    DialogFixture f;
    // Restored before the comparison, since a failing QCOMPARE returns at once and would leave the
    // locale changed for later tests. A null value means that LC_ALL was not set at all, which
    // differs from set but empty.
    before.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", before);
    QCOMPARE(f.dialog.paper->currentText(), paper);
  }

  void savingAsksBeforeReplacingEitherFile_data() {
    QTest::addColumn<QStringList>("there");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::newRow("the name typed without .pdf")
        << QStringList{"Klasse 7b.pdf"} << "Klasse 7b"
        << "Klasse 7b.pdf already exists.\nDo you want to replace it?";
    QTest::newRow("the key alone") << QStringList{"class-key.pdf"} << "class.pdf"
                                   << "class-key.pdf already exists.\nDo you want to replace it?";
    QTest::newRow("both") << QStringList{"class.pdf", "class-key.pdf"} << "class"
                          << "class.pdf and class-key.pdf already exist.\nDo you want to "
                             "replace them?";
  }
  void savingAsksBeforeReplacingEitherFile() {
    QFETCH(QStringList, there);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QTemporaryDir folder;
    for (const QString &name : there) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("last week's");
    }
    DialogFixture f;
    f.savePath = folder.filePath(typed);
    {
      // The inner scope ends this closer before the next is built; with both alive, either could
      // answer the second question.
      MessageBoxCloser no;  // Enter: No is the default
      f.Press(Qt::Key_S, Qt::AltModifier);
      QTRY_COMPARE(no.said, QStringList{question});
    }
    QVERIFY(f.dialog.status->text().isEmpty());
    for (const QString &name : there) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), QByteArray("last week's"));
    }

    MessageBoxCloser yes(Qt::Key_Y, Qt::AltModifier);
    f.Press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(yes.said, QStringList{question});
    QTRY_VERIFY(f.dialog.status->text().startsWith("Saved "));
    // Both output names are derived as the dialog is expected to: "class" gives class.pdf and
    // class-key.pdf, and a name that already ends in .pdf is not given another.
    const QString sheets = folder.filePath(typed.endsWith(".pdf") ? typed : typed + ".pdf");
    QCOMPARE(PdfPages(sheets), 1);
    QCOMPARE(PdfPages(QString(sheets).replace(".pdf", "-key.pdf")), 1);
  }

  // With no printer, Qt's print dialog writes a file; which pages go into it is the
  // user's choice, and where it went must be said.
  void printingWithNoPrinterSaysWhereTheFileWent_data() {
    QTest::addColumn<QString>("pupils");
    // 0 stands for no range, which prints all the pages and the key as well.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("pages");  // what each page printed says, split by |
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("layout");
    QTest::newRow("all") << "2" << 0 << 0 << QStringList{"Sheet 1 of 2", "Sheet 2 of 2"}
                         << "the key, then 2 sheets"
                         << "all-on-one";
    QTest::newRow("all of one pupil's")
        << "1" << 0 << 0 << QStringList{"Sheet 1 of 1"} << "the key, then 1 sheet"
        << "all-on-one";
    QTest::newRow("from 2 to 2") << "2" << 2 << 2 << QStringList{"Sheet 2 of 2"}
                                 << "pages 2 of the sheets' 2"
                                 << "all-on-one";
    QTest::newRow("from 1 to 2") << "2" << 1 << 2 << QStringList{"Sheet 1 of 2", "Sheet 2 of 2"}
                                 << "pages 1-2 of the sheets' 2"
                                 << "all-on-one";
    // With 2 pupils and 5 exercises there are 10 pages. Pages 1-5 are sheet 1's, so page 6 is
    // sheet 2's page 1 and page 7 its page 2.
    QTest::newRow("one exercise a page")
        << "2" << 6 << 7 << QStringList{"Sheet 2 of 2|page 1 of 5", "Sheet 2 of 2|page 2 of 5"}
        << "pages 6-7 of the sheets' 10"
        << "one-per-page";
  }
  void printingWithNoPrinterSaysWhereTheFileWent() {
    QFETCH(QString, pupils);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, pages);
    QFETCH(QString, what);
    QFETCH(QString, layout);
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
    QTemporaryDir folder;
    const QString printed = folder.filePath("printed.pdf");
    DialogFixture f;
    f.Retype(pupils);
    // The items carry the command line's layout names as their data, so the row's "one-per-page"
    // finds the item whatever its visible text is.
    f.dialog.layoutChoice->setCurrentIndex(f.dialog.layoutChoice->findData(layout));
    f.dialog.code->setText("9");

    bool chosen = false;
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, &chooser, [&] {
      auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
      if (chosen || !dialog || !dialog->isVisible()) return;
      // Set before the first key goes out, so that a timer tick arriving while the keys are
      // handled does not fill in the dialog a second time.
      chosen = true;
      QWindow *window = dialog->windowHandle();
      QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);  // "Output &file:"
      QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
      for (const QChar c : printed) QTest::keyClick(window, c.toLatin1());
      if (from > 0) {
        QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);  // "&Options >>"
        dialog->findChild<QRadioButton *>("printRange")->setChecked(true);
        dialog->findChild<QSpinBox *>("from")->setValue(from);
        dialog->findChild<QSpinBox *>("to")->setValue(to);
      }
      QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);  // "&Print"
    });
    chooser.start(5);
    f.Press(Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(!f.dialog.status->text().isEmpty());
    QVERIFY(chosen);
    // In a file the key cannot be a job of its own, so it goes beside the sheets.
    const QString key = folder.filePath("printed-key.pdf");
    // The same code computed without the window: seed 9 as set above, the row's pupils, and 5, the
    // number of exercises the window starts with.
    const QString code =
        QString::fromStdString(vorlane::sheets::EncodeSetCode({9, pupils.toInt(), 5}));
    // The key is written only when everything is printed, so a chosen range names just one file.
    const QString where = from == 0 ? QStringLiteral("the files %1 and %2").arg(key, printed)
                                    : QStringLiteral("the file %1").arg(printed);
    QCOMPARE(f.dialog.status->text(),
             QStringLiteral("There is no printer, so nothing was printed: %1 went to %2, "
                            "set code %3.")
                 .arg(what, where, code));
    const QStringList texts = PdfPageTexts(printed);
    QCOMPARE(texts.size(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
      for (const QString &said : pages[i].split('|'))
        QVERIFY2(texts[i].contains(said), qPrintable(said));
    }
    QCOMPARE(QFile::exists(key), from == 0);
    if (from == 0) QVERIFY(PdfPageTexts(key).first().trimmed().startsWith("TEACHER'S KEY"));
  }

  // What Print… sends to a printer, each as its own job: the key first, then the sheets, on
  // the paper chosen with no margins; with pages chosen, only those pages and no key.
  void printingSendsTheKeyThenTheSheets() {
    QTemporaryDir folder;
    vorlane::sheets::SetOptions options;
    options.pupils = 20;
    options.paper = vorlane::sheets::Paper::Letter;
    const auto set = vorlane::sheets::MakeClassSet(options);
    QList<bool> keys;
    // Writes each job to a PDF of its own and notes in keys which of them are keys. File names
    // start again at job1.pdf on every call, so the files of one call must be checked before the
    // next.
    const auto print = [&](const QPageRanges &pages) {
      QStringList files;
      keys.clear();
      for (const auto &job : vorlane::sheets::PrintJobs(set, pages)) {
        files << folder.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(files.back());
        vorlane::sheets::PrepareSheetPrinter(printer, set);
        printer.setDocName(job.title);
        job.paint(printer);
        keys << job.key;
      }
      return files;
    };

    const QStringList all = print({});
    QCOMPARE(all.size(), 2);
    QCOMPARE(keys, (QList<bool>{true, false}));
    QVERIFY(PdfInfo(all[0], "Title").startsWith("Vorlane teacher's key, set code "));
    QVERIFY(vorlane::sheets::AnswerKeyPages(set) > 1);
    QCOMPARE(PdfPages(all[0]), vorlane::sheets::AnswerKeyPages(set));
    for (const QString &page : PdfPageTexts(all[0]))
      QVERIFY(page.trimmed().startsWith("TEACHER'S KEY"));
    QVERIFY(PdfInfo(all[1], "Title").startsWith("Vorlane class sheets, set code "));
    QCOMPARE(PdfPages(all[1]), 20);
    QCOMPARE(PdfInfo(all[1], "Page size"), QStringLiteral("792 x 612 pts (letter)"));
    QVERIFY(PdfPageTexts(all[1])[19].contains("Sheet 20 of 20"));

    // 3, 4 and 20 make three pages in a single job, and the page numbers are the whole set's: the
    // third page printed is sheet 20.
    const QStringList some = print(QPageRanges::fromString("3-4,20"));
    QCOMPARE(some.size(), 1);
    QCOMPARE(keys, QList<bool>{false});
    const QStringList pages = PdfPageTexts(some[0]);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains("Sheet 3 of 20"));
    QVERIFY(pages[1].contains("Sheet 4 of 20"));
    QVERIFY(pages[2].contains("Sheet 20 of 20"));
  }
};

QTEST_MAIN(SheetsDialogTest)
#include "sheets_dialog_tests.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "answers_file.h"
#include "marking_dialog.h"
#include "marking_table.h"
#include "pdf_reading.h"
#include "sheets_dialog.h"
#include "work_file.h"

using vorlane::sheets::MarkingDialog;

namespace {

// SHEETS_PROGRAM is a macro that must expand to a string literal, since QStringLiteral takes
// nothing else. It is the program the tests start with RunProgram to compare with the windows.
const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// Three sheets of two exercises, so the table has 3 rows and 1 + 2 * 2 = 5 columns. The tests
// repeat these three numbers as command line arguments and as input to the sheets window, so a
// change here must be made there too.
vorlane::sheets::ClassSet TheSet() {
  vorlane::sheets::SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  options.seed = 11;
  return vorlane::sheets::MakeClassSet(options);
}

// Sheet and exercise count from 1, as the window's texts do, while the vectors count from 0. The
// coordinate is cut to a whole number, and plus moves it off the right answer: X(set, 2, 1, 1) is
// one more than the right x of sheet 2, exercise 1.
QString X(const vorlane::sheets::ClassSet &set, int sheet, int exercise, int plus = 0) {
  const auto &e = set.sheets[sheet - 1].exercises[exercise - 1];
  return QString::number(static_cast<int>(e.CrossPoint.X) + plus);
}
QString Y(const vorlane::sheets::ClassSet &set, int sheet, int exercise, int plus = 0) {
  const auto &e = set.sheets[sheet - 1].exercises[exercise - 1];
  return QString::number(static_cast<int>(e.CrossPoint.Y) + plus);
}

// A file that is missing or can't be opened reads the same as an empty one, so a test that cares
// about the difference asks QFile::exists as well.
QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Replaces what the file held. It makes no folders, so the path's folder must exist; the file is
// closed on return, before a window or a program reads it.
bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The permission bits in octal, as chmod takes them; "none" when there is nothing there.
QString Mode(const QString &path) {
  struct stat status;
  if (stat(QFile::encodeName(path).constData(), &status) != 0) return QStringLiteral("none");
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky: a
  // regular file's 0100600 becomes "600".
  return QString::number(status.st_mode & 07777, 8);
}

// The work file the marking window keeps for the set in a folder, before any window opens.
QString WorkFileIn(const QString &folder, const vorlane::sheets::ClassSet &set) {
  // WorkFile takes and gives paths as bytes in the file system's encoding, hence encodeName on the
  // way in and decodeName on the way out.
  return QFile::decodeName(QByteArray::fromStdString(
      vorlane::sheets::WorkFile(QFile::encodeName(folder).toStdString(), set.options).path()));
}

// The process's umask for as long as it lives.
class Umask {
 public:
  // umask sets the new mask and returns the old one, so one call does both. The mask belongs to
  // the whole process, and the object needs a name: a temporary would put the old mask back at
  // once.
  explicit Umask(mode_t mask) : was_(umask(mask)) {}
  ~Umask() { umask(was_); }

 private:
  mode_t was_;
};

// The marking window, shown and driven by keys sent to it; files are chosen by the test.
class MarkingFixture {
 public:
  explicit MarkingFixture(const QString &workFolder) { Open(workFolder); }
  // The choosers stand in for file dialogs and read the path members when they are called, not
  // now, so a test sets openPath and the others after the window is open but before the key that
  // asks for a file.
  void Open(const QString &workFolder) {
    dialog = std::make_unique<MarkingDialog>(set, workFolder);
    dialog->setChooseOpenPath([this](QWidget *, const QString &suggested) {
      suggestedOpen = suggested;
      return openPath;
    });
    dialog->setChooseAnswersPath([this](QWidget *, const QString &) { return answersPath; });
    dialog->setChooseReportPath([this](QWidget *, const QString &suggested) {
      suggestedReport = suggested;
      return reportPath;
    });
    dialog->show();
    // QVERIFY would only return from this function and let the test go on without the keyboard, so
    // qFatal ends the program instead.
    if (!QTest::qWaitForWindowActive(dialog.get())) qFatal("the marking window is not active");
  }
  // Another window had the keyboard: this one takes it back, as a click on it would.
  void Activate() {
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get())) qFatal("the marking window is not active");
  }
  // Keys go to the window rather than to a widget, so shortcuts and the focus decide what receives
  // them, as with a real keyboard. That is why the window has to be active first.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog->windowHandle(), key, modifiers);
  }
  void Type(const QString &text) {
    // A character outside Latin-1 has no value here and would become 0, so the typed texts stay
    // within it.
    for (const QChar c : text) QTest::keyClick(dialog->windowHandle(), c.toLatin1());
  }
  // Rows are sheet - 1. Column 0 is the name, then come x and y of each exercise: x2 of sheet 3 is
  // Cell(2, 3). The item must exist, for it is used unchecked.
  QString Cell(int row, int column) const { return dialog->answers->item(row, column)->text(); }
  // The short verdict word kept under the table's own role; it is an empty string where nothing
  // has been judged. Said gives the full sentence shown as the tooltip.
  QString Judgement(int row, int column) const {
    return dialog->answers->item(row, column)->data(vorlane::sheets::kJudgementRole).toString();
  }
  QString Said(int row, int column) const {
    return dialog->answers->item(row, column)->data(Qt::ToolTipRole).toString();
  }

  // Declared before the dialog, so it is made first and outlives it.
  const vorlane::sheets::ClassSet set = TheSet();
  std::unique_ptr<MarkingDialog> dialog;
  QString openPath;
  QString answersPath;
  QString reportPath;
  QString suggestedOpen;
  QString suggestedReport;
};

// Answers each message box with a key, as a user would, keeping what it said.
class MessageBoxAnswerer : public QObject {
 public:
  // Must exist before the key that brings up the box: the box may hold up that key press until it
  // is answered, and only a timer already running can answer it from within. Return presses the
  // default button.
  explicit MessageBoxAnswerer(Qt::Key key = Qt::Key_Return) {
    connect(&timer_, &QTimer::timeout, this, [this, key] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      // The timer fires again while the box is closing, so without the last test one box would be
      // recorded and answered several times.
      if (!box || !box->isVisible() || box == answered_) return;
      answered_ = box;  // once: a mnemonic clicks only after its press animation
      said << box->text();
      QTest::keyClick(box->windowHandle(), key);
    });
    timer_.start(5);
  }
  QStringList said;

 private:
  QTimer timer_;
  // A QPointer turns null when its box is deleted, so a later box at the same address isn't taken
  // for the one already answered.
  QPointer<QMessageBox> answered_;
};

}  // namespace

// Each private slot is a test that QTest runs by itself, and a slot ending in _data supplies the
// rows for the test of the same name. Every test has its own temporary folder, declared before the
// windows so that it outlasts them, and so no work file passes from one test to the next.
class MarkingDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void typedAnswersAreJudgedAsTypedAndKeysMoveAsInASpreadsheet() {
    QTemporaryDir work;
    MarkingFixture f(work.path());
    const auto &set = f.set;
    // The table has the focus from the start, so the first key typed already goes into sheet 1's
    // name.
    QCOMPARE(QApplication::focusWidget(), f.dialog->answers);
    f.Type("Ann");
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
    f.Type(X(set, 1, 1));
    f.Press(Qt::Key_Tab);
    // X alone is not yet a number pair: judged as Vorlane would, and shown at once.
    QCOMPARE(f.Judgement(0, 1), QStringLiteral("not-a-number"));
    f.Type(Y(set, 1, 1));
    // The pair is judged as a whole: typing y in column 2 changes the verdict kept in column 1.
    QCOMPARE(f.Judgement(0, 1), QStringLiteral("right"));  // before Enter: as it is typed
    QCOMPARE(f.Said(0, 2), QStringLiteral("Right! Well Done!! (right)"));
    QCOMPARE(f.dialog->verdict->text(),
             QStringLiteral("Sheet 1, exercise 1: Right! Well Done!! (right)"));
    // Enter moves from row 0 to row 1 but stays in column 2, so sheet 2 gets its y before its x.
    f.Press(Qt::Key_Return);
    QCOMPARE(f.dialog->answers->currentRow(), 1);  // Enter goes down
    QCOMPARE(f.dialog->answers->currentColumn(), 2);
    f.Type(Y(set, 2, 1));
    f.Press(Qt::Key_Return);
    QCOMPARE(f.dialog->answers->currentRow(), 2);
    f.dialog->answers->setCurrentCell(1, 1);
    // With x one too large and y right, the x cell carries the verdict "close" and the y cell the
    // distance "within 1.0".
    f.Type(X(set, 2, 1, 1));
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Judgement(1, 1), QStringLiteral("close"));
    QCOMPARE(f.Judgement(1, 2), QStringLiteral("within 1.0"));
    QCOMPARE(f.Said(1, 1), QStringLiteral("You are within 1.0 of the answer (close)"));
    // On the name column the line below sums up the sheet instead of one exercise: one pair is
    // complete and it isn't right.
    f.dialog->answers->setCurrentCell(1, 0);
    QCOMPARE(f.dialog->verdict->text(), QStringLiteral("Sheet 2: 0 right, 1 done."));

    // Delete empties the selected cells, and they are judged again.
    f.dialog->answers->setCurrentCell(1, 1);
    // Shift+Right extends the selection from x1 to y1, so one Delete empties both. An empty pair
    // has no judgement at all, unlike the half-filled pair earlier, which was "not-a-number".
    f.Press(Qt::Key_Right, Qt::ShiftModifier);
    f.Press(Qt::Key_Delete);
    QCOMPARE(f.Cell(1, 1), QString());
    QCOMPARE(f.Cell(1, 2), QString());
    QCOMPARE(f.Judgement(1, 1), QString());
  }

  void whatIsTypedIsKeptWithEveryKeyAndReopened() {
    QTemporaryDir work;
    auto f = std::make_unique<MarkingFixture>(work.path());
    f->Type("Bo");  // still in the cell's editor
    // No key has ended the edit yet, so this shows that text still in the editor reaches the file.
    QVERIFY2(ReadFile(f->dialog->workFile()).contains("\n1,Bo,"),
             ReadFile(f->dialog->workFile()).constData());
    f->Type("b");
    f->Press(Qt::Key_Tab);
    f->Type("1");
    // Path and bytes are taken while the window lives, because the reset below destroys the dialog
    // they come from.
    const QString workFile = f->dialog->workFile();
    const QByteArray kept = ReadFile(workFile);
    // The file opens with the line naming the set, then the header, then sheet 1. The "1" in x1 is
    // there although its editor is still open.
    QVERIFY(kept.startsWith(QByteArray::fromStdString(vorlane::sheets::SetLine(f->set.options)) +
                            "\nsheet,name,x1,y1,x2,y2\n1,Bob,1,"));
    f.reset();  // the window goes, as in a crash: nothing more is written
    QCOMPARE(ReadFile(workFile), kept);

    // The same folder and the same set options lead to the same work file, which is how a new
    // window finds the earlier typing.
    MarkingFixture again(work.path());
    QCOMPARE(again.Cell(0, 0), QStringLiteral("Bob"));
    QCOMPARE(again.Cell(0, 1), QStringLiteral("1"));
    QCOMPARE(again.Judgement(0, 1), QStringLiteral("not-a-number"));
    QCOMPARE(again.dialog->status->text(), QStringLiteral("Reopened what was typed before."));
  }

  void aWorkFileThatCannotBeReadIsSetAsideNotOverwritten() {
    QTemporaryDir work;
    // This window exists only to tell the path and is gone by the end of the statement, so nothing
    // has the file in use when the test overwrites it.
    QString workFile;
    { workFile = MarkingFixture(work.path()).dialog->workFile(); }
    // A header without the answer columns is enough to make the file unreadable as a work file.
    QVERIFY(WriteFile(workFile, "sheet,name\n"));
    MarkingFixture f(work.path());
    QVERIFY2(f.dialog->status->text().contains("could not be read; it is kept in"),
             qPrintable(f.dialog->status->text()));
    // chopped(4) takes off ".csv", so "a.csv" is set aside as "a-unreadable.csv", with its bytes
    // unchanged.
    QCOMPARE(ReadFile(workFile.chopped(4) + "-unreadable.csv"), QByteArray("sheet,name\n"));
  }

  void rowsPastedFromASpreadsheetFillFromTheCurrentCell() {
    QTemporaryDir work;
    MarkingFixture f(work.path());
    const auto &set = f.set;
    // Bob's x and y are pasted in the wrong order, and his 99 would be a sixth cell in a table of
    // five columns: that is the one cell left out. The line break at the end adds no row and isn't
    // counted.
    QApplication::clipboard()->setText(
        QStringLiteral("Ann\t%1\t%2\r\nBob\t%3\t%4\t1\t2\t99\r\n")
            .arg(X(set, 1, 1), Y(set, 1, 1), Y(set, 2, 1), X(set, 2, 1)));
    f.Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("Bob"));
    QCOMPARE(f.Cell(1, 4), QStringLiteral("2"));
    QCOMPARE(f.Judgement(0, 1), QStringLiteral("right"));
    // If the crossing has equal x and y, swapping them changes nothing and the answer is simply
    // right, so the expected word depends on the set.
    QCOMPARE(f.Judgement(1, 1), X(set, 2, 1) == Y(set, 2, 1) ? QStringLiteral("right")
                                                             : QStringLiteral("x-y-swapped"));
    QCOMPARE(f.dialog->status->text(),
             QStringLiteral("Pasted; 1 cell beyond the last sheet or exercise was left out."));
    QVERIFY(ReadFile(f.dialog->workFile()).contains("\n2,Bob,"));
  }

  // The window and the command line mark the same file alike.
  void opensSavesAndReportsTheSameAnswersFileAsTheCommandLine() {
    QTemporaryDir work, folder;
    MarkingFixture f(work.path());
    const auto &set = f.set;
    // Covers the odd cases together: semicolons, no line naming the set, no row for sheet 1, a
    // lone x2 for Bob, and for Cy only exercise 2, with a y two too large.
    const QByteArray answers =
        QStringLiteral("sheet;name;x1;y1;x2;y2\n2;Bob;%1;%2;3;\n3;Cy;;;%3;%4\n")
            .arg(X(set, 2, 1), Y(set, 2, 1), X(set, 3, 2), Y(set, 3, 2, 2))
            .toUtf8();
    f.openPath = folder.filePath("class-answers.csv");
    QVERIFY(WriteFile(f.openPath, answers));
    // Nothing has been typed, so no question comes before the file is opened and no
    // MessageBoxAnswerer is needed.
    f.Press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(f.Cell(1, 0), QStringLiteral("Bob"));
    QCOMPARE(f.Judgement(1, 1), QStringLiteral("right"));
    // The x here is right, yet its cell says "off": the word is for the pair, and the y cell
    // beside it gives the distance.
    QCOMPARE(f.Judgement(2, 3), QStringLiteral("off"));
    QCOMPARE(f.Judgement(2, 4), QStringLiteral("within 2.0"));
    QVERIFY2(f.dialog->status->text().endsWith(
                 QStringLiteral("names no set code: it was marked as set %1.")
                     .arg(QString::fromStdString(vorlane::sheets::SetCodeText(set.options)))),
             qPrintable(f.dialog->status->text()));

    f.answersPath = folder.filePath("saved-answers.csv");
    f.Press(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(f.answersPath));
    // Saving keeps the file's semicolons, puts the set's line on top and adds the empty row for
    // sheet 1. The rows after the header come back byte for byte.
    QCOMPARE(ReadFile(f.answersPath),
             QByteArray::fromStdString(vorlane::sheets::SetLine(set.options)) +
                 "\nsheet;name;x1;y1;x2;y2\n1;;;;;\n" + answers.mid(answers.indexOf('\n') + 1));

    // Chosen to differ from the suggested name, so that the window's files and those of the
    // command line can lie in one folder and be compared.
    f.reportPath = folder.filePath("window-report.pdf");
    f.Press(Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(folder.filePath("window-report.csv")));
    // The suggestion follows the answers file saved last, not the one opened: "saved-answers.csv"
    // gives "saved-report.pdf".
    QCOMPARE(f.suggestedReport, folder.filePath("saved-report.pdf"));
    QVERIFY(f.dialog->status->text().contains("window-report.pdf"));
    // Runs in the folder, so the bare file name is found there and the saved-report and
    // saved-markbook files are written beside it.
    const Run run = RunProgram(
        kProgram,
        {"--pupils", "3", "--exercises", "2", "--seed", "11", "--mark", "saved-answers.csv"},
        folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadFile(folder.filePath("window-report.csv")),
             ReadFile(folder.filePath("saved-report.csv")));
    QVERIFY(f.dialog->status->text().contains("window-markbook.csv"));
    QVERIFY(ReadFile(folder.filePath("window-markbook.csv"))
                .contains("sheet;name;right;done;percent\n"));
    QCOMPARE(ReadFile(folder.filePath("window-markbook.csv")),
             ReadFile(folder.filePath("saved-markbook.csv")));
    // The text of the pages is compared and not the bytes, since a PDF can hold data such as its
    // time of creation.
    QCOMPARE(PdfPageTexts(folder.filePath("window-report.pdf")),
             PdfPageTexts(folder.filePath("saved-report.pdf")));
  }

  void aFileThatIsNotThisSetsAnswersIsRefusedAndTheTableKept() {
    QTemporaryDir work, folder;
    MarkingFixture f(work.path());
    f.Type("Ann");
    f.Press(Qt::Key_Return);
    f.openPath = folder.filePath("other.csv");
    // The fifth column is named x3 where this set has x2, which is the column the message has to
    // point at.
    QVERIFY(WriteFile(f.openPath, "sheet,name,x1,y1,x3,y3\n1,Zed\n"));
    MessageBoxAnswerer answerer;
    f.Press(Qt::Key_O, Qt::AltModifier);
    // Ann is already typed, yet the only box is the refusal: a file that can't be used is refused
    // without first asking whether to replace her.
    QTRY_COMPARE(answerer.said.size(), 1);
    QCOMPARE(answerer.said[0], "Could not open " + f.openPath +
                                   ": line 1, column 5 (x2): the header should name 'x2' here, "
                                   "not 'x3'.");
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
  }

  void openingOverTypedAnswersAsksFirst_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    // Escape stands for the answer No. The keys travel as int and are cast back in the test.
    QTest::newRow("No keeps what is typed") << int(Qt::Key_Escape) << "Ann";
    QTest::newRow("Yes opens the file") << int(Qt::Key_Y) << "Zed";
  }
  void openingOverTypedAnswersAsksFirst() {
    QFETCH(int, key);
    QFETCH(QString, name);
    QTemporaryDir work, folder;
    MarkingFixture f(work.path());
    f.Type("Ann");
    f.Press(Qt::Key_Return);
    f.openPath = folder.filePath("other.csv");
    // The row stops after the name; missing cells at the end are accepted as empty.
    QVERIFY(WriteFile(f.openPath, "sheet,name,x1,y1,x2,y2\n1,Zed\n"));
    MessageBoxAnswerer answerer(static_cast<Qt::Key>(key));
    f.Press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(answerer.said.size(), 1);
    QTRY_COMPARE(f.Cell(0, 0), name);
    // The work file must agree with the table whichever answer was given.
    QVERIFY(ReadFile(f.dialog->workFile()).contains("\n1," + name.toUtf8() + ","));
  }

  void theSheetsWindowOpensMarkingForTheSetItsOptionsName() {
    QTemporaryDir work;
    vorlane::sheets::SheetsDialog sheets;
    // Set before marking opens, so that the work file goes to the temporary folder.
    sheets.setMarkingFolder(work.path());
    sheets.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheets));
    {
      // Without a set code there is no set to mark, so the key brings up a message. The answerer
      // goes at the end of the block, before the part where no box is expected.
      MessageBoxAnswerer answerer;
      QTest::keyClick(sheets.windowHandle(), Qt::Key_M, Qt::AltModifier);
      QTRY_COMPARE(answerer.said,
                   QStringList{"Type the set code of the set to mark: the key shows it."});
    }
    // After the message the cursor waits in the field that has to be filled.
    QTRY_COMPARE(QApplication::focusWidget(), sheets.code);
    sheets.code->setText("11");
    sheets.pupils->setValue(3);
    sheets.exercises->setValue(2);
    QTest::keyClick(sheets.windowHandle(), Qt::Key_M, Qt::AltModifier);
    MarkingDialog *marking = nullptr;
    // The marking window is a child of the sheets window and may appear after the key press
    // returns, so the search is repeated until it finds one. The assignment keeps the result for
    // the checks below.
    QTRY_VERIFY((marking = sheets.findChild<MarkingDialog *>()) != nullptr);
    QCOMPARE(marking->answers->rowCount(), 3);
    QCOMPARE(marking->answers->columnCount(), 5);
    QCOMPARE(marking->windowTitle(),
             "Mark answers, set code " +
                 QString::fromStdString(vorlane::sheets::SetCodeText(TheSet().options)));
    QVERIFY(marking->workFile().startsWith(work.path()));
  }

  void twoWindowsOnOneSetKeepEachOthersCells() {
    QTemporaryDir work;
    MarkingFixture a(work.path());
    MarkingFixture b(work.path());
    const auto &set = a.set;
    // The second window opened last and has the keyboard.
    a.Activate();
    a.Type("Ann");
    a.Press(Qt::Key_Return);
    b.Activate();
    b.dialog->answers->setCurrentCell(1, 0);
    b.Type("Bob");
    b.Press(Qt::Key_Tab);
    b.Type(X(set, 2, 1));
    const QByteArray saved = ReadFile(a.dialog->workFile());
    QVERIFY2(saved.contains("\n1,Ann,") && saved.contains("\n2,Bob," + X(set, 2, 1).toUtf8()),
             saved.constData());
    // Compared without waiting: once this window has saved its own typing it must also show what
    // the other saved.
    QCOMPARE(b.Cell(0, 0), QStringLiteral("Ann"));
    // The first window has had no key since, so it learns of Bob on its own, and the test gives it
    // time.
    QTRY_COMPARE(a.Cell(1, 0), QStringLiteral("Bob"));  // shown in the first as it is saved
    QTRY_COMPARE(a.Judgement(1, 1), QStringLiteral("not-a-number"));

    // One cell typed in both: the later typing's; undone there, the earlier comes back.
    a.Activate();
    a.dialog->answers->setCurrentCell(2, 0);
    a.Type("Cy");
    a.Press(Qt::Key_Return);
    QTRY_COMPARE(b.Cell(2, 0), QStringLiteral("Cy"));
    b.Activate();
    b.dialog->answers->setCurrentCell(2, 0);
    b.Type("Di");
    b.Press(Qt::Key_Return);
    QTRY_COMPARE(a.Cell(2, 0), QStringLiteral("Di"));
    // Undo in the second window brings back "Cy", which it never typed itself: it restores what
    // the cell held before its own edit, and the first window follows.
    b.Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.Cell(2, 0), QStringLiteral("Cy"));
    QTRY_COMPARE(a.Cell(2, 0), QStringLiteral("Cy"));
    QCOMPARE(b.Cell(1, 0), QStringLiteral("Bob"));  // one undo, one step

    MarkingFixture again(work.path());
    QCOMPARE(again.Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(again.Cell(1, 0), QStringLiteral("Bob"));
    QCOMPARE(again.Cell(1, 1), X(set, 2, 1));
    QCOMPARE(again.Cell(2, 0), QStringLiteral("Cy"));
  }

  // Two programs, each saving with every key at the same time as the other.
  void twoProgramsTypingAtOnceLoseNothing() {
    QTemporaryDir work;
    const QStringList names{"Annabel Lee", "Bartholomew Smith", "Cyrus Dunn"};
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int sheet = 1; sheet <= 3; ++sheet) {
      programs.push_back(std::make_unique<QProcess>());
      // Starts this same test program again; main sees "--type-into" and runs TypeInto instead of
      // the tests. All are started before the first is waited for, so that their typing overlaps.
      programs.back()->start(
          QCoreApplication::applicationFilePath(),
          {"--type-into", work.path(), QString::number(sheet), names[sheet - 1]});
    }
    for (auto &program : programs) {
      QVERIFY(program->waitForFinished(60000));
      QVERIFY2(program->exitCode() == 0, program->readAllStandardError().constData());
    }
    // Opened only when the programs have ended, so it shows what the shared work file finally
    // holds: each name must be whole and in its own row.
    MarkingFixture after(work.path());
    for (int sheet = 1; sheet <= 3; ++sheet) QCOMPARE(after.Cell(sheet - 1, 0), names[sheet - 1]);
  }

  void undoAndRedoTakeBackEditsAndPastesWholeAndSaveThem_data() {
    // "change" picks how Zed gets in or Ann goes out, "keys" is a run of undo and redo keys, and
    // the rest is what sheet 1's name, its x1 and the status line must then be.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("said");
    QTest::newRow("a cell typed, undone") << "typed" << QKeySequence("Ctrl+Z") << "Ann"
                                          << ""
                                          << "Undone.";
    QTest::newRow("a cell typed, undone in its editor")
        << "typed, the editor open" << QKeySequence("Ctrl+Z") << "Ann"
        << ""
        << "Undone.";
    QTest::newRow("a cell typed, undone and redone by Ctrl+Shift+Z")
        << "typed" << QKeySequence("Ctrl+Z, Ctrl+Shift+Z") << "Zed"
        << ""
        << "Redone.";
    QTest::newRow("a cell typed, undone and redone by Ctrl+Y")
        << "typed" << QKeySequence("Ctrl+Z, Ctrl+Y") << "Zed"
        << ""
        << "Redone.";
    // Nothing has been undone, so Ctrl+Y leaves the text in the open editor alone.
    QTest::newRow("a cell typed, redone in its editor: nothing to redo")
        << "typed, the editor open" << QKeySequence("Ctrl+Y") << "Zed"
        << ""
        << "Nothing to redo.";
    QTest::newRow("a paste, undone at once") << "pasted" << QKeySequence("Ctrl+Z") << "Ann"
                                             << ""
                                             << "Undone.";
    // The paste fills three cells but is one step: a single redo brings back both the name and the
    // 7.
    QTest::newRow("a paste, undone and redone")
        << "pasted" << QKeySequence("Ctrl+Z, Ctrl+Y") << "Zed"
        << "7"
        << "Redone.";
    QTest::newRow("an opened file, undone at once") << "opened" << QKeySequence("Ctrl+Z") << "Ann"
                                                    << ""
                                                    << "Undone.";
    QTest::newRow("a deletion, undone") << "deleted" << QKeySequence("Ctrl+Z") << "Ann"
                                        << ""
                                        << "Undone.";
    // The first undo turns Zed into Ann, the second takes back Ann, which was a step of its own.
    QTest::newRow("two steps undone") << "typed" << QKeySequence("Ctrl+Z, Ctrl+Z") << ""
                                      << ""
                                      << "Undone.";
    QTest::newRow("more undone than was done")
        << "typed" << QKeySequence("Ctrl+Z, Ctrl+Z, Ctrl+Z") << ""
        << ""
        << "Nothing to undo.";
  }
  void undoAndRedoTakeBackEditsAndPastesWholeAndSaveThem() {
    QFETCH(QString, change);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, name);
    QFETCH(QString, x);
    QFETCH(QString, said);
    QTemporaryDir work, folder;
    MarkingFixture f(work.path());
    f.Type("Ann");
    f.Press(Qt::Key_Return);
    // Return moved down to sheet 2, so the test goes back to change sheet 1.
    f.dialog->answers->setCurrentCell(0, 0);
    if (change.startsWith("typed")) {
      f.Type("Zed");
      // In the other "typed" case the editor stays open, so the undo keys reach it and not the
      // table.
      if (change == "typed") f.Press(Qt::Key_Return);
    } else if (change == "opened") {
      f.openPath = folder.filePath("class-answers.csv");
      QVERIFY(WriteFile(f.openPath, "sheet,name,x1,y1,x2,y2\n1,Zed,7,8\n"));
      MessageBoxAnswerer answerer(Qt::Key_Y);  // replace what is typed
      f.Press(Qt::Key_O, Qt::AltModifier);
      QTRY_COMPARE(f.Cell(0, 1), QStringLiteral("7"));
    } else if (change == "pasted") {
      QApplication::clipboard()->setText(QStringLiteral("Zed\t7\t8\r\n"));
      f.Press(Qt::Key_V, Qt::ControlModifier);
    } else {
      f.Press(Qt::Key_Delete);
    }
    // A key sequence holds several combinations, sent one after another: "Ctrl+Z, Ctrl+Y" is two
    // presses.
    for (int i = 0; i < keys.count(); ++i) f.Press(keys[i].key(), keys[i].keyboardModifiers());
    QCOMPARE(f.Cell(0, 0), name);
    QCOMPARE(f.Cell(0, 1), x);
    QCOMPARE(f.Judgement(0, 1).isEmpty(), x.isEmpty());  // judged again
    QCOMPARE(f.dialog->status->text(), said);
    const QByteArray kept = ReadFile(f.dialog->workFile());
    // Undo and redo are saved like typing. For Ann with an empty x1 the file must contain
    // "1,Ann,," at the start of a line.
    QVERIFY2(kept.contains("\n1," + name.toUtf8() + "," + x.toUtf8() + ","), kept.constData());
  }

  void workFilesAreForTheTeachersEyesOnly_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("folderBefore");  // -1: no folder yet
    QTest::addColumn<int>("fileBefore");    // -1: nothing typed before
    // These are octal numbers, as for chmod; without the leading 0 they would mean other bits.
    QTest::newRow("umask 022, a new folder") << 022 << -1 << -1;
    QTest::newRow("umask 002, a new folder") << 002 << -1 << -1;
    QTest::newRow("umask 022, a folder and files from before") << 022 << 0755 << 0644;
    QTest::newRow("umask 002, a folder and files from before") << 002 << 0775 << 0664;
  }
  void workFilesAreForTheTeachersEyesOnly() {
    QFETCH(int, mask);
    QFETCH(int, folderBefore);
    QFETCH(int, fileBefore);
    QTemporaryDir home;
    // In force before the folder or a file is made, so what the window creates is tested under
    // this mask.
    const Umask umask(static_cast<mode_t>(mask));
    const QString folder = home.filePath("share/vorlane-sheets/marking");
    const QString workFile = WorkFileIn(folder, TheSet());
    const QString aside = workFile.chopped(4) + "-unreadable.csv";
    if (folderBefore >= 0) {
      QVERIFY(QDir().mkpath(folder));
      // The mask applies to what mkpath creates but not to chmod, so this gives exactly the bits
      // the row asks for.
      QVERIFY(chmod(QFile::encodeName(folder).constData(), static_cast<mode_t>(folderBefore)) == 0);
    }
    if (fileBefore >= 0) {
      QVERIFY(WriteFile(workFile, "sheet,name,x1,y1,x2,y2\n1,Ann,,,,\n"));
      QVERIFY(WriteFile(aside, "sheet,name\n"));
      for (const QString &file : {workFile, aside})
        QVERIFY(chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(fileBefore)) == 0);
    }
    // Opening the window is enough to narrow an existing folder, its work file and the file set
    // aside, before anything is typed; the typing in the older file must still be read.
    MarkingFixture f(folder);
    QCOMPARE(f.dialog->workFile(), workFile);
    QCOMPARE(Mode(folder), QStringLiteral("700"));
    if (fileBefore >= 0) {
      QCOMPARE(Mode(workFile), QStringLiteral("600"));
      QCOMPARE(Mode(aside), QStringLiteral("600"));
      QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
    }
    f.dialog->answers->setCurrentCell(1, 0);
    f.Type("Bo");
    // Saving must not widen the bits again, so the mode is checked once more after typing.
    QVERIFY(ReadFile(workFile).contains("\n2,Bo,"));
    QCOMPARE(Mode(workFile), QStringLiteral("600"));
    QCOMPARE(Mode(folder + "/.lock"), QStringLiteral("600"));
    QCOMPARE(f.dialog->kept->text(), "What you type is kept in " + workFile +
                                         ", which only you can read, until you forget this "
                                         "class.");
  }

  void forgettingAClassDeletesItsWorkFileAfterAsking_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("No keeps it") << int(Qt::Key_Escape) << false;
    QTest::newRow("Yes deletes it") << int(Qt::Key_Y) << true;
  }
  void forgettingAClassDeletesItsWorkFileAfterAsking() {
    QFETCH(int, key);
    QFETCH(bool, forgotten);
    QTemporaryDir work;
    MarkingFixture f(work.path());
    // A second window on the same set shows that forgetting reaches other open windows, and that
    // their undo can't bring the class back.
    MarkingFixture other(work.path());
    other.dialog->answers->setCurrentCell(1, 0);
    other.Type("Bob");
    other.Press(Qt::Key_Return);
    f.Activate();
    QTRY_COMPARE(f.Cell(1, 0), QStringLiteral("Bob"));
    f.Type("Ann");
    f.Press(Qt::Key_Return);
    const QString workFile = f.dialog->workFile();
    const QString aside = workFile.chopped(4) + "-unreadable.csv";
    // An unreadable file set aside may hold names too, so it has to go with the work file.
    QVERIFY(WriteFile(aside, "sheet,name\n"));
    // Waits until the other window shows Ann; only then does her absence from it later prove
    // anything.
    QTRY_COMPARE(other.Cell(0, 0), QStringLiteral("Ann"));
    const QString code = QString::fromStdString(vorlane::sheets::SetCodeText(f.set.options));
    {
      MessageBoxAnswerer answerer(static_cast<Qt::Key>(key));
      f.Press(Qt::Key_F, Qt::AltModifier);
      QTRY_COMPARE(answerer.said.size(), 1);
      QCOMPARE(answerer.said[0], "Forget the names and answers typed for set code " + code +
                                     "? This deletes " + workFile +
                                     "; answers files you saved stay as they are.");
    }
    const QString name = forgotten ? QString() : QStringLiteral("Ann");
    QTRY_COMPARE(QFile::exists(workFile), !forgotten);
    QCOMPARE(QFile::exists(aside), !forgotten);
    QCOMPARE(f.Cell(0, 0), name);
    QTRY_COMPARE(other.Cell(0, 0), name);  // gone from the other window too
    if (forgotten) {
      QCOMPARE(f.dialog->status->text(), "Forgot what was typed for set code " + code + ".");
      // Forgetting is no step that can be undone, and it also clears the steps before it.
      f.Press(Qt::Key_Z, Qt::ControlModifier);  // what is forgotten does not come back
      QCOMPARE(f.Cell(0, 0), QString());
      QCOMPARE(f.dialog->status->text(), QStringLiteral("Nothing to undo."));
      QCOMPARE(other.dialog->status->text(),
               QStringLiteral("What was typed for this set was forgotten in another window."));
      // The other window had typed Bob itself, so its own history could restore him; neither undo
      // nor redo may do so, or write the work file again.
      other.Activate();
      other.Press(Qt::Key_Z, Qt::ControlModifier);
      other.Press(Qt::Key_Y, Qt::ControlModifier);
      QCOMPARE(other.Cell(1, 0), QString());
      QVERIFY(!QFile::exists(workFile));
    }
    MarkingFixture again(work.path());
    QCOMPARE(again.Cell(0, 0), name);
    QCOMPARE(again.Cell(1, 0), forgotten ? QString() : QStringLiteral("Bob"));
  }

  // The names the command line gives a set's files, when it is made with the name the sheets
  // window saved it as, or with none.
  void theAnswersAndReportAreNamedAsTheCommandLineNamesTheSetsFiles_data() {
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("report");
    QTest::newRow("saved as 7B.pdf in the sheets window") << "7B.pdf"
                                                          << "7B-answers.csv"
                                                          << "7B-report.pdf";
    QTest::newRow("not saved here: the command line's own name") << ""
                                                                 << "vorlane-sheets-answers.csv"
                                                                 << "vorlane-sheets-report.pdf";
  }
  void theAnswersAndReportAreNamedAsTheCommandLineNamesTheSetsFiles() {
    QFETCH(QString, savedAs);
    QFETCH(QString, answers);
    QFETCH(QString, report);
    QTemporaryDir work, folder, commandLine;
    vorlane::sheets::SheetsDialog sheets;
    sheets.setMarkingFolder(work.path());
    // Used only in the row with a name, as Alt+S isn't pressed otherwise.
    sheets.setChooseSavePath([&](QWidget *, const QString &) { return folder.filePath(savedAs); });
    sheets.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheets));
    sheets.code->setText("11");
    sheets.pupils->setValue(3);
    sheets.exercises->setValue(2);
    if (!savedAs.isEmpty()) {
      QTest::keyClick(sheets.windowHandle(), Qt::Key_S, Qt::AltModifier);
      QTRY_VERIFY(sheets.status->text().startsWith("Saved "));
    }
    QTest::keyClick(sheets.windowHandle(), Qt::Key_M, Qt::AltModifier);
    MarkingDialog *marking = nullptr;
    QTRY_VERIFY((marking = sheets.findChild<MarkingDialog *>()) != nullptr);
    QString suggestedOpen, suggestedReport;
    marking->setChooseOpenPath([&](QWidget *, const QString &suggested) {
      // The suggestion is all the test wants. The empty path returned next stands for a cancelled
      // dialog.
      suggestedOpen = suggested;
      return QString();
    });
    marking->setChooseReportPath([&](QWidget *, const QString &suggested) {
      suggestedReport = suggested;
      return QString();
    });
    QVERIFY(QTest::qWaitForWindowActive(marking));
    QTest::keyClick(marking->windowHandle(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(!suggestedOpen.isEmpty());
    QTest::keyClick(marking->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!suggestedReport.isEmpty());
    // A set saved in the sheets window has its files suggested beside it; one never saved has them
    // in the current folder.
    const QString where = savedAs.isEmpty() ? QDir::currentPath() : folder.path();
    QCOMPARE(suggestedOpen, QDir(where).filePath(answers));
    QCOMPARE(suggestedReport, QDir(where).filePath(report));

    // Makes the same set by the command line in a folder of its own, so a file found there can't
    // come from the windows.
    QStringList make{"--pupils", "3", "--exercises", "2", "--seed", "11"};
    if (!savedAs.isEmpty()) make << "--output" << savedAs;
    QCOMPARE(RunProgram(kProgram, make, commandLine.path()).exitCode, 0);
    // Opens only if the command line made an answers file under the name the window suggested. The
    // underscore is there because template is a keyword.
    QFile template_(commandLine.filePath(answers));
    QVERIFY(template_.open(QIODevice::ReadWrite));
    // Puts a name and numbers into sheet 1's empty row, so that there is something to mark.
    const QByteArray filled = template_.readAll().replace("\n1,,", "\n1,Ann,5,5");
    // Shrinking the file to nothing also moves the position back to its start, where the write
    // must begin.
    QVERIFY(template_.resize(0) && template_.write(filled) == filled.size());
    // Closed before the program below reads it, so that nothing is left in the buffer.
    template_.close();
    const Run mark = RunProgram(
        kProgram, {"--pupils", "3", "--exercises", "2", "--seed", "11", "--mark", answers},
        commandLine.path());
    QCOMPARE(mark.exitCode, 0);
    QVERIFY2(QFile::exists(commandLine.filePath(report)), qPrintable(mark.out));
  }
};

// A second program on the same set, for the test above: types a name into a sheet's row.
int TypeInto(const QString &folder, int sheet, const QString &name) {
  // The folder is shared with the other programs, so rows they have already saved may be in the
  // table; only this sheet's row is typed into.
  MarkingFixture f(folder);
  f.dialog->answers->setCurrentCell(sheet - 1, 0);
  f.Type(name);
  f.Press(Qt::Key_Return);
  // Becomes the exit code the waiting test checks: 0 when the cell still shows the whole name
  // after the others' saves.
  return f.Cell(sheet - 1, 0) == name ? 0 : 1;
}

int main(int argc, char **argv) {
  // Needed before either path, since both open windows.
  QApplication application(argc, argv);
  // Five arguments counting the program itself: the flag, the folder, the sheet and the name, in
  // the order the test above passes them. With anything else the tests run.
  if (argc == 5 && QByteArrayView(argv[1]) == "--type-into")
    return TypeInto(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                    QString::fromLocal8Bit(argv[4]));
  MarkingDialogTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "marking_dialog_tests.moc"

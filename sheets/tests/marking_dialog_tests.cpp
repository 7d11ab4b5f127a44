// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "marking_dialog.h"
#include "marking_table.h"
#include "pdf_reading.h"
#include "sheets_dialog.h"

using vorlane::sheets::MarkingDialog;

namespace {

const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

vorlane::sheets::ClassSet TheSet() {
  vorlane::sheets::SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  options.seed = 11;
  return vorlane::sheets::MakeClassSet(options);
}

QString X(const vorlane::sheets::ClassSet &set, int sheet, int exercise, int plus = 0) {
  const auto &e = set.sheets[sheet - 1].exercises[exercise - 1];
  return QString::number(static_cast<int>(e.CrossPoint.X) + plus);
}
QString Y(const vorlane::sheets::ClassSet &set, int sheet, int exercise, int plus = 0) {
  const auto &e = set.sheets[sheet - 1].exercises[exercise - 1];
  return QString::number(static_cast<int>(e.CrossPoint.Y) + plus);
}

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The marking window, shown and driven by keys sent to it; files are chosen by the test.
class MarkingFixture {
 public:
  explicit MarkingFixture(const QString &workFolder) { Open(workFolder); }
  void Open(const QString &workFolder) {
    dialog = std::make_unique<MarkingDialog>(set, workFolder);
    dialog->setChooseOpenPath([this](QWidget *, const QString &) { return openPath; });
    dialog->setChooseAnswersPath([this](QWidget *, const QString &) { return answersPath; });
    dialog->setChooseReportPath([this](QWidget *, const QString &suggested) {
      suggestedReport = suggested;
      return reportPath;
    });
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get())) qFatal("the marking window is not active");
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog->windowHandle(), key, modifiers);
  }
  void Type(const QString &text) {
    for (const QChar c : text) QTest::keyClick(dialog->windowHandle(), c.toLatin1());
  }
  QString Cell(int row, int column) const { return dialog->answers->item(row, column)->text(); }
  QString Judgement(int row, int column) const {
    return dialog->answers->item(row, column)->data(vorlane::sheets::kJudgementRole).toString();
  }
  QString Said(int row, int column) const {
    return dialog->answers->item(row, column)->data(Qt::ToolTipRole).toString();
  }

  const vorlane::sheets::ClassSet set = TheSet();
  std::unique_ptr<MarkingDialog> dialog;
  QString openPath;
  QString answersPath;
  QString reportPath;
  QString suggestedReport;
};

// Answers each message box with a key, as a user would, keeping what it said.
class MessageBoxAnswerer : public QObject {
 public:
  explicit MessageBoxAnswerer(Qt::Key key = Qt::Key_Return) {
    connect(&timer_, &QTimer::timeout, this, [this, key] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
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
  QPointer<QMessageBox> answered_;
};

}  // namespace

class MarkingDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void typedAnswersAreJudgedAsTypedAndKeysMoveAsInASpreadsheet() {
    QTemporaryDir work;
    MarkingFixture f(work.path());
    const auto &set = f.set;
    QCOMPARE(QApplication::focusWidget(), f.dialog->answers);
    f.Type("Ann");
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
    f.Type(X(set, 1, 1));
    f.Press(Qt::Key_Tab);
    // X alone is not yet a number pair: judged as Vorlane would, and shown at once.
    QCOMPARE(f.Judgement(0, 1), QStringLiteral("not-a-number"));
    f.Type(Y(set, 1, 1));
    QCOMPARE(f.Judgement(0, 1), QStringLiteral("right"));  // before Enter: as it is typed
    QCOMPARE(f.Said(0, 2), QStringLiteral("Right! Well Done!! (right)"));
    QCOMPARE(f.dialog->verdict->text(),
             QStringLiteral("Sheet 1, exercise 1: Right! Well Done!! (right)"));
    f.Press(Qt::Key_Return);
    QCOMPARE(f.dialog->answers->currentRow(), 1);  // Enter goes down
    QCOMPARE(f.dialog->answers->currentColumn(), 2);
    f.Type(Y(set, 2, 1));
    f.Press(Qt::Key_Return);
    QCOMPARE(f.dialog->answers->currentRow(), 2);
    f.dialog->answers->setCurrentCell(1, 1);
    f.Type(X(set, 2, 1, 1));
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Judgement(1, 1), QStringLiteral("close"));
    QCOMPARE(f.Judgement(1, 2), QStringLiteral("within 1.0"));
    QCOMPARE(f.Said(1, 1), QStringLiteral("You are within 1.0 of the answer (close)"));
    f.dialog->answers->setCurrentCell(1, 0);
    QCOMPARE(f.dialog->verdict->text(), QStringLiteral("Sheet 2: 0 right, 1 done."));

    // Delete empties the selected cells, and they are judged again.
    f.dialog->answers->setCurrentCell(1, 1);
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
    QVERIFY2(ReadFile(f->dialog->workFile()).contains("\n1,Bo,"),
             ReadFile(f->dialog->workFile()).constData());
    f->Type("b");
    f->Press(Qt::Key_Tab);
    f->Type("1");
    const QString workFile = f->dialog->workFile();
    const QByteArray kept = ReadFile(workFile);
    QVERIFY(kept.startsWith("sheet,name,x1,y1,x2,y2\n1,Bob,1,"));
    f.reset();  // the window goes, as in a crash: nothing more is written
    QCOMPARE(ReadFile(workFile), kept);

    MarkingFixture again(work.path());
    QCOMPARE(again.Cell(0, 0), QStringLiteral("Bob"));
    QCOMPARE(again.Cell(0, 1), QStringLiteral("1"));
    QCOMPARE(again.Judgement(0, 1), QStringLiteral("not-a-number"));
    QCOMPARE(again.dialog->status->text(), QStringLiteral("Reopened what was typed before."));
  }

  void aWorkFileThatCannotBeReadIsSetAsideNotOverwritten() {
    QTemporaryDir work;
    QString workFile;
    { workFile = MarkingFixture(work.path()).dialog->workFile(); }
    QVERIFY(WriteFile(workFile, "sheet,name\n"));
    MarkingFixture f(work.path());
    QVERIFY2(f.dialog->status->text().contains("could not be read; it is kept in"),
             qPrintable(f.dialog->status->text()));
    QCOMPARE(ReadFile(workFile.chopped(4) + "-unreadable.csv"), QByteArray("sheet,name\n"));
  }

  void rowsPastedFromASpreadsheetFillFromTheCurrentCell() {
    QTemporaryDir work;
    MarkingFixture f(work.path());
    const auto &set = f.set;
    QApplication::clipboard()->setText(
        QStringLiteral("Ann\t%1\t%2\r\nBob\t%3\t%4\t1\t2\t99\r\n")
            .arg(X(set, 1, 1), Y(set, 1, 1), Y(set, 2, 1), X(set, 2, 1)));
    f.Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("Bob"));
    QCOMPARE(f.Cell(1, 4), QStringLiteral("2"));
    QCOMPARE(f.Judgement(0, 1), QStringLiteral("right"));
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
    const QByteArray answers =
        QStringLiteral("sheet;name;x1;y1;x2;y2\n2;Bob;%1;%2;3;\n3;Cy;;;%3;%4\n")
            .arg(X(set, 2, 1), Y(set, 2, 1), X(set, 3, 2), Y(set, 3, 2, 2))
            .toUtf8();
    f.openPath = folder.filePath("class-answers.csv");
    QVERIFY(WriteFile(f.openPath, answers));
    f.Press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(f.Cell(1, 0), QStringLiteral("Bob"));
    QCOMPARE(f.Judgement(1, 1), QStringLiteral("right"));
    QCOMPARE(f.Judgement(2, 3), QStringLiteral("off"));
    QCOMPARE(f.Judgement(2, 4), QStringLiteral("within 2.0"));

    f.answersPath = folder.filePath("saved-answers.csv");
    f.Press(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(f.answersPath));
    QCOMPARE(ReadFile(f.answersPath), QByteArray("sheet;name;x1;y1;x2;y2\n1;;;;;\n") +
                                          answers.mid(answers.indexOf('\n') + 1));

    f.reportPath = folder.filePath("window-report.pdf");
    f.Press(Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(folder.filePath("window-report.csv")));
    QCOMPARE(f.suggestedReport, folder.filePath("saved-report.pdf"));
    QVERIFY(f.dialog->status->text().contains("window-report.pdf"));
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
    QCOMPARE(PdfPageTexts(folder.filePath("window-report.pdf")),
             PdfPageTexts(folder.filePath("saved-report.pdf")));
  }

  void aFileThatIsNotThisSetsAnswersIsRefusedAndTheTableKept() {
    QTemporaryDir work, folder;
    MarkingFixture f(work.path());
    f.Type("Ann");
    f.Press(Qt::Key_Return);
    f.openPath = folder.filePath("other.csv");
    QVERIFY(WriteFile(f.openPath, "sheet,name,x1,y1,x3,y3\n1,Zed\n"));
    MessageBoxAnswerer answerer;
    f.Press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(answerer.said.size(), 1);
    QCOMPARE(answerer.said[0], "Could not open " + f.openPath +
                                   ": line 1, column 5 (x2): the header should name 'x2' here, "
                                   "not 'x3'.");
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Ann"));
  }

  void openingOverTypedAnswersAsksFirst_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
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
    QVERIFY(WriteFile(f.openPath, "sheet,name,x1,y1,x2,y2\n1,Zed\n"));
    MessageBoxAnswerer answerer(static_cast<Qt::Key>(key));
    f.Press(Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(answerer.said.size(), 1);
    QTRY_COMPARE(f.Cell(0, 0), name);
    QVERIFY(ReadFile(f.dialog->workFile()).contains("\n1," + name.toUtf8() + ","));
  }

  void theSheetsWindowOpensMarkingForTheSetItsOptionsName() {
    QTemporaryDir work;
    vorlane::sheets::SheetsDialog sheets;
    sheets.setMarkingFolder(work.path());
    sheets.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheets));
    {
      MessageBoxAnswerer answerer;
      QTest::keyClick(sheets.windowHandle(), Qt::Key_M, Qt::AltModifier);
      QTRY_COMPARE(answerer.said,
                   QStringList{"Type the set code of the set to mark: the key shows it."});
    }
    QTRY_COMPARE(QApplication::focusWidget(), sheets.code);
    sheets.code->setText("11");
    sheets.pupils->setValue(3);
    sheets.exercises->setValue(2);
    QTest::keyClick(sheets.windowHandle(), Qt::Key_M, Qt::AltModifier);
    MarkingDialog *marking = nullptr;
    QTRY_VERIFY((marking = sheets.findChild<MarkingDialog *>()) != nullptr);
    QCOMPARE(marking->answers->rowCount(), 3);
    QCOMPARE(marking->answers->columnCount(), 5);
    QCOMPARE(marking->windowTitle(),
             "Mark answers, set code " +
                 QString::fromStdString(vorlane::sheets::SetCodeText(TheSet().options)));
    QVERIFY(marking->workFile().startsWith(work.path()));
  }
};

QTEST_MAIN(MarkingDialogTest)
#include "marking_dialog_tests.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "marking_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "answers_to_mark.h"
#include "catalogue.h"
#include "count_words.h"
#include "decimal_separator.h"
#include "exercise.h"
#include "marking_table.h"
#include "number_text.h"
#include "save_marks.h"
#include "window_words.h"

namespace vorlane::sheets {

namespace {

using catalogue::Say;
using catalogue::SayN;

// Runs the window in which a teacher types a class's answers and sees them judged at once. The
// table holds the text; shown_ is the grid last taken from it or put into it, and seen_ the grid
// last agreed with the work file. A change is found by comparing the table with shown_, then
// judged, recorded in history_ and saved through SaveWork, which also brings in what other windows
// saved. Filling cells from code raises the same signals as typing, so filling_ is set meanwhile
// to keep those changes from being taken for the teacher's.
QString Text(const std::string &text) {
  return QString::fromStdString(text);
}

// Paths and messages that name them are bytes, as the files' names are.
QString Shown(const std::string &text) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(text)));
}

// The way back from a path in the window to the bytes that the file functions take; separators are
// left as Qt has them.
std::string Bytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

QString AnswersFilter(const char *patterns) {
  // TRANSLATORS: a kind of file a file dialog lists, and the patterns of their names.
  return Tr(Say("Answers (%1)", patterns));
}

// The constructor stores this and the next two functions in the choose members. Each returns an
// empty string when the teacher cancels, which the click handlers take as nothing to do.
QString AskOpenPath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getOpenFileName(
      parent, Tr(Say("Open answers")), suggested,
      AnswersFilter("*.csv *.txt *.tsv") + QStringLiteral(";;") + Tr(Say("All files (%1)", "*")));
}

QString AskAnswersPath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getSaveFileName(parent, Tr(Say("Save answers")), suggested,
                                      AnswersFilter("*.csv"));
}

QString AskReportPath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getSaveFileName(parent, Tr(Say("Save report")), suggested,
                                      Tr(Say("PDF files (*.pdf)")));
}

// The slip as the teacher reads it in the marks.
QString SlipWords(Slip slip) {
  return Tr(SlipLabel(slip));
}

catalogue::Message Judged(const MarkedAnswer &answer) {
  // TRANSLATORS: a verdict, in the pupil's window's own words (English), and the slip
  // behind it.
  return Say("%1 (%2)", answer.verdict, SlipLabel(answer.slip));
}

// The same shades as the teacher's page's table (web/teacher/teacher.css).
QColor SlipColour(Slip slip) {
  // Shade::None leaves the switch and gives an invalid colour, which ShowJudgement turns into no
  // background at all.
  switch (ShadeOf(slip)) {
    case Shade::Right:
      return {0xd4, 0xee, 0xd4};
    case Shade::Near:
      return {0xfa, 0xec, 0xc4};
    case Shade::Off:
      return {0xf6, 0xd6, 0xd6};
    case Shade::NotANumber:
      return {0xe8, 0xd8, 0xf2};
    case Shade::None:
      break;
  }
  return {};
}

// Wide enough for what a cell shows beneath its typing in the window's language: any slip,
// or a distance such as "within 12.3". At least as wide as in English.
int CellWidth(const QFont &font, const std::string &separator) {
  int width =
      MarkingCellDelegate::JudgementWidth(font, Tr(Say("within %1", "99" + separator + "9")));
  // Measures every slip's words in the current language, since a translation may be longer than
  // the English; the sample distance above is only the starting width.
  for (const Slip slip : kSlips)
    width = std::max(width, MarkingCellDelegate::JudgementWidth(font, SlipWords(slip)));
  return std::max(88, width);
}

}  // namespace

// The delimiter is chosen from separator_, so separator_ has to be declared before delimiter_ in
// the class. A decimal comma gives semicolons between fields, so that 2,5 stays one field. The
// build steps depend on their order: LayOut needs the widgets made before it, and KeepWork needs
// both the table to fill and the status label to report in.
MarkingDialog::MarkingDialog(const ClassSet &set, const QString &workFolder, QWidget *parent)
    : QDialog(parent),
      set_(set),
      separator_(SystemDecimalSeparator()),
      delimiter_(separator_ == "," ? ';' : ','),
      work_(Bytes(workFolder), set.options),
      chooseOpenPath_(&AskOpenPath),
      chooseAnswersPath_(&AskAnswersPath),
      chooseReportPath_(&AskReportPath) {
  const QString code = Text(SetCodeText(set_.options));
  setWindowTitle(Tr(Say("Mark answers, set code %1", code.toStdString())));
  BuildSetLabel(code);
  BuildKeptLabel();
  BuildAnswersTable();
  LayOut(BuildButtons());
  KeepWork();
  // Set before the signals are connected, so the move to the first cell calls no handler; the
  // verdict line is brought up to date once, by the last call here.
  answers->setCurrentCell(0, 0);
  answers->setFocus();
  // Has to follow KeepWork, which makes the watcher connected here.
  WireControls();
  answersCurrentChanged();
}

void MarkingDialog::BuildSetLabel(const QString &code) {
  const SetOptions &options = set_.options;
  // TRANSLATORS: two sentences one after the other: the set's line ("Set code …, 30
  // pupils, 5 exercises a sheet.") and what to type.
  const Message said =
      Say("%1 %2", AboutTheSetLine(code.toStdString(), options.pupils, options.exercises),
          // TRANSLATORS: Enter, Tab and Ctrl+Z are keys, named as keyboards in your language
          // label them ("Strg+Z"); what they do stays the same.
          Say("Type each pupil's X and Y as written on the sheet; Enter goes down, Tab across, "
              "Ctrl+Z undoes."));
  setLabel = new QLabel(Tr(said));
  setLabel->setWordWrap(true);
}

void MarkingDialog::BuildKeptLabel() {
  const Message said =
      // TRANSLATORS: %1 is the file that holds the names and answers typed in this window.
      Say("What you type is kept in %1, which only you can read, until you "
          "forget this class.",
          Shown(work_.path()).toStdString());
  kept = new QLabel(Tr(said));
  kept->setWordWrap(true);
  kept->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// Column 0 is the name, followed by an X and a Y column for each exercise: 5 exercises make 11
// columns. Rows are sheets in order, so row 0 is sheet 1.
void MarkingDialog::BuildAnswersTable() {
  const int exercises = set_.options.exercises;
  QStringList header{Tr(Say("Name"))};
  for (int i = 1; i <= exercises; ++i) header << Tr(Say("X%1", i)) << Tr(Say("Y%1", i));
  answers = new MarkingTable(set_.options.pupils, static_cast<int>(header.size()));
  answers->setHorizontalHeaderLabels(header);
  QStringList sheets;
  for (int sheet = 1; sheet <= set_.options.pupils; ++sheet) sheets << QString::number(sheet);
  answers->setVerticalHeaderLabels(sheets);
  // Every cell gets an item now, because the rest of the window uses item(row, column) without
  // testing for null, as a QTableWidget returns for a cell never set.
  for (int row = 0; row < answers->rowCount(); ++row)
    for (int column = 0; column < answers->columnCount(); ++column)
      answers->setItem(row, column, new QTableWidgetItem);
  answers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  // At least 160 pixels, and more where the translated heading needs it.
  answers->setColumnWidth(0, std::max(160, answers->horizontalHeader()->sectionSizeHint(0)));
  const int cellWidth = CellWidth(answers->font(), separator_);
  for (int column = 1; column < answers->columnCount(); ++column)
    answers->setColumnWidth(column, cellWidth);
  answers->setAccessibleName(Tr(Say("Answers")));
  verdict = new QLabel;
  verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QDialogButtonBox *MarkingDialog::BuildButtons() {
  auto *buttons = new QDialogButtonBox;
  // TRANSLATORS: the & goes before the letter that, with Alt, presses the button; each
  // letter once in the marking window.
  openAnswers = buttons->addButton(Tr(Say("&Open answers…")), QDialogButtonBox::ActionRole);
  saveAnswers = buttons->addButton(Tr(Say("Save &answers…")), QDialogButtonBox::ActionRole);
  saveReport = buttons->addButton(Tr(Say("Save &report…")), QDialogButtonBox::ActionRole);
  forget = buttons->addButton(Tr(Say("&Forget this class…")), QDialogButtonBox::ActionRole);
  // Closed with Escape as before; Qt's own "Close" would stay English.
  close = buttons->addButton(Tr(Say("Close")), QDialogButtonBox::RejectRole);
  // Inside a QDialog, push buttons are auto-default, so Enter could press one of them while the
  // teacher is typing down a column.
  for (QPushButton *button : {openAnswers, saveAnswers, saveReport, forget, close})
    button->setAutoDefault(false);
  status = new QLabel;
  status->setWordWrap(true);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The box has no parent yet; LayOut puts it in the dialog's layout, which makes the dialog its
  // owner.
  return buttons;
}

// The order of the layout is the order Tab goes through the controls.
void MarkingDialog::LayOut(QDialogButtonBox *buttons) {
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(setLabel);
  layout->addWidget(kept);
  // The stretch of 1 gives the table the height that is left when the window grows.
  layout->addWidget(answers, 1);
  layout->addWidget(verdict);
  layout->addWidget(status);
  layout->addWidget(buttons);
  resize(1000, 600);
}

QString MarkingDialog::workFile() const {
  return QFile::decodeName(QByteArray::fromStdString(work_.path()));
}

// Earlier work is read back before the folder is watched, so that this first exchange with the
// work file is not announced as a change. A failure of Prepare is reported and the window still
// opens.
void MarkingDialog::KeepWork() {
  if (const auto failure = work_.Prepare())
    Report(Tr(Say("Could not keep what is typed: %1.", *failure)));
  ReopenWork();
  workWatcher_ = new QFileSystemWatcher(this);
  workWatcher_->addPath(QFile::decodeName(QByteArray::fromStdString(work_.folder())));
}

void MarkingDialog::WireControls() {
  // These callbacks belong to MarkingTable and are plain functions, not Qt signals. Clearing and
  // pasting pass through CellsChanged(false), so that they are not joined to typing.
  answers->cleared = [this] { CellsChanged(false); };
  answers->pasted = [this](int leftOut) { answersPasted(leftOut); };
  answers->undone = [this] { answersUndo(); };
  answers->redone = [this] { answersRedo(); };
  // Ends the run of joined keys, so that later typing starts a step of its own.
  answers->editingEnded = [this] { history_.EndTyping(); };
  connect(answers, &QTableWidget::itemChanged, this, &MarkingDialog::answersItemChanged);
  connect(answers, &QTableWidget::currentCellChanged, this, &MarkingDialog::answersCurrentChanged);
  connect(openAnswers, &QPushButton::clicked, this, &MarkingDialog::openAnswersClick);
  connect(saveAnswers, &QPushButton::clicked, this, &MarkingDialog::saveAnswersClick);
  connect(saveReport, &QPushButton::clicked, this, &MarkingDialog::saveReportClick);
  connect(forget, &QPushButton::clicked, this, &MarkingDialog::forgetClick);
  connect(workWatcher_, &QFileSystemWatcher::directoryChanged, this,
          &MarkingDialog::workFolderChanged);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void MarkingDialog::answersPasted(int leftOut) {
  // Compares the whole table with shown_, so all the cells pasted make one step to undo.
  CellsChanged(false);
  if (leftOut == 0)
    Report(Tr(Say("Pasted.")));
  else
    Report(Tr(SayN(leftOut, "Pasted; %1 cell beyond the last sheet or exercise was left out.",
                   "Pasted; %1 cells beyond the last sheet or exercise were left out.", leftOut)));
}

void MarkingDialog::answersItemChanged(QTableWidgetItem *) {
  // Raised by setText and setData as well as by typing. Without this test, filling the table or
  // colouring a row would call CellsChanged again from within itself.
  if (filling_) return;
  CellsChanged(answers->Editing());
}

// One step of the history: a key typed in a cell's editor (joining the keys before it in
// that cell), a paste, a deletion or an opened file.
void MarkingDialog::CellsChanged(bool typing) {
  const CellGrid table = TableCells();
  // Has to be taken while shown_ still holds the grid from before the change; the difference
  // between the two is the step to undo.
  CellHistory::Step changes = ChangedCells(shown_, table);
  std::set<int> rows;
  // Collected before Record takes the changes by move. The set has each row once, so a paste over
  // ten cells of one sheet judges that sheet once.
  for (const CellChange &change : changes) rows.insert(change.row);
  for (const int row : rows) ShowJudgement(row);
  history_.Record(std::move(changes), typing);
  // Set before SaveWork, which passes shown_ to the work file as this window's cells.
  shown_ = table;
  SaveWork();
  answersCurrentChanged();
}

void MarkingDialog::answersUndo() {
  // A null step means that there is nothing left to undo, and the table stays as it is.
  if (const CellHistory::Step *step = history_.Undo())
    Apply(*step, true);
  else
    Report(Tr(Say("Nothing to undo.")));
}

void MarkingDialog::answersRedo() {
  if (const CellHistory::Step *step = history_.Redo())
    Apply(*step, false);
  else
    Report(Tr(Say("Nothing to redo.")));
}

// Puts back one step in either direction. Where a cell went from 3 to 35, undoing writes 3 and
// redoing writes 35. The step must hold at least one change, since the first one says which cell
// to go to.
void MarkingDialog::Apply(const CellHistory::Step &step, bool undoing) {
  CellGrid cells = shown_;
  for (const CellChange &change : step)
    cells[static_cast<std::size_t>(change.row)][static_cast<std::size_t>(change.column)] =
        undoing ? change.before : change.after;
  // Fill draws only what differs from shown_, so shown_ may be replaced only afterwards; the other
  // way round, nothing would be redrawn.
  Fill(cells);
  shown_ = cells;
  answers->setCurrentCell(step.front().row, step.front().column);
  // Comes after the last use of step, because SaveWork may clear the history.
  SaveWork();
  answersCurrentChanged();
  Report(Tr(undoing ? Say("Undone.") : Say("Redone.")));
}

void MarkingDialog::answersCurrentChanged() {
  const int row = answers->currentRow();
  const int column = answers->currentColumn();
  // Qt gives -1 for the row and column when no cell is current.
  if (row < 0 || column < 0) {
    verdict->clear();
    return;
  }
  const Sheet &sheet = set_.sheets[static_cast<std::size_t>(row)];
  // Marks the row afresh from its text, so the line agrees with the table whatever changed it.
  const MarkedSheet marked = MarkSheet(sheet, RowAnswers(row), separator_);
  if (column == 0) {
    verdict->setText(Tr(
        Say("Sheet %1: %2, %3.", sheet.number, RightCount(marked.right), DoneCount(marked.done))));
    return;
  }
  // Both columns of an exercise lead to one answer: columns 1 and 2 give index 0, columns 3 and 4
  // give index 1.
  const MarkedAnswer &answer = marked.answers[static_cast<std::size_t>((column - 1) / 2)];
  verdict->setText(
      Tr(answer.slip == Slip::Unanswered
             ? Say("Sheet %1, exercise %2: not answered.", sheet.number, answer.exercise)
             : Say("Sheet %1, exercise %2: %3", sheet.number, answer.exercise, Judged(answer))));
}

AnswerRow MarkingDialog::RowAnswers(int row) const {
  // The sheet number counts from 1, one more than the row.
  AnswerRow answer{0, row + 1, answers->item(row, 0)->text().toStdString(), {}, {}};
  for (int exercise = 1; exercise <= set_.options.exercises; ++exercise) {
    answer.x.push_back(answers->item(row, XColumn(exercise))->text().toStdString());
    answer.y.push_back(answers->item(row, YColumn(exercise))->text().toStdString());
  }
  return answer;
}

AnswersFile MarkingDialog::TableAnswers() const {
  return AnswersOf(TableCells(), delimiter_);
}

CellGrid MarkingDialog::TableCells() const {
  // The grid has to match the table in rows and columns, as the loops below index it by the
  // table's own counts.
  CellGrid cells = EmptyGrid(set_.options.pupils, set_.options.exercises);
  for (int row = 0; row < answers->rowCount(); ++row)
    for (int column = 0; column < answers->columnCount(); ++column)
      cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          answers->item(row, column)->text().toStdString();
  return cells;
}

// Shows the cells that differ from what the table shows, and judges their rows again.
void MarkingDialog::Fill(const CellGrid &cells) {
  // The earlier value is put back at the end, not simply false. ShowJudgement does the same, so
  // its return inside the loop below leaves the flag set for this function.
  const bool wasFilling = filling_;
  filling_ = true;
  std::set<int> rows;
  // Leaves shown_ alone, so the caller decides what follows: it can set shown_ to the new cells,
  // or call CellsChanged to have the difference recorded as a step.
  for (const CellChange &change : ChangedCells(shown_, cells)) {
    answers->item(change.row, change.column)->setText(Text(change.after));
    rows.insert(change.row);
  }
  for (const int row : rows) ShowJudgement(row);
  filling_ = wasFilling;
}

void MarkingDialog::ShowJudgement(int row) {
  const bool wasFilling = filling_;
  filling_ = true;  // the judgement's roles are changes of their own
  const MarkedSheet marked =
      MarkSheet(set_.sheets[static_cast<std::size_t>(row)], RowAnswers(row), separator_);
  for (const MarkedAnswer &answer : marked.answers) {
    const QColor colour = SlipColour(answer.slip);
    const bool unanswered = answer.slip == Slip::Unanswered;
    const QString said = unanswered ? QString() : Tr(Judged(answer));
    QString distance;
    if (answer.distance)
      distance = Tr(Say("within %1", DistanceText(*answer.distance, separator_)));
    // Both cells of the exercise get the same colour and tooltip. Beneath the typing they differ:
    // X shows the slip and Y the distance, which is empty unless the answer missed.
    for (const int column : {XColumn(answer.exercise), YColumn(answer.exercise)}) {
      QTableWidgetItem *cell = answers->item(row, column);
      // An empty QVariant removes the colour of an earlier judgement and lets the table draw its
      // usual background.
      cell->setData(Qt::BackgroundRole, colour.isValid() ? QVariant(colour) : QVariant());
      cell->setData(Qt::ToolTipRole, said);
      cell->setData(Qt::AccessibleDescriptionRole, said);
      cell->setData(kJudgementRole, unanswered                           ? QString()
                                    : column == XColumn(answer.exercise) ? SlipWords(answer.slip)
                                                                         : distance);
    }
  }
  filling_ = wasFilling;
}

// The work file takes the cells changed here, and the table those other windows saved.
WorkFile::Synced MarkingDialog::SaveWork() {
  // A cell counts as changed here where shown_ differs from seen_. If seen_ has 3 and shown_ has
  // 35, the 35 is this window's; where they agree, another window's text can come in.
  const WorkFile::Synced synced = work_.Sync(seen_, shown_, delimiter_);
  if (synced.setAside)
    Report(Tr(Say("What was typed before could not be read; it is kept in %1.",
                  Shown(work_.AsidePath()).toStdString())));
  // Leaves before seen_ moves on, so the unsaved cells still differ from it at the next Sync.
  if (synced.failure) {
    Report(Tr(Say("Could not keep what is typed: %1.", *synced.failure)));
    return synced;  // tried again with the next change
  }
  if (synced.forgotten) {
    history_.Clear();  // what is forgotten does not come back
    Report(Tr(Say("What was typed for this set was forgotten in another window.")));
  }
  seen_ = synced.cells;
  // Called while shown_ still has the old cells, so that what came from another window is drawn.
  // It is not recorded in history_, so undo here does not step back through the other window's
  // typing.
  Fill(synced.cells);
  shown_ = synced.cells;
  return synced;
}

void MarkingDialog::ReopenWork() {
  // Both start empty, so no cell counts as changed here and whatever the work file holds fills the
  // table.
  seen_ = shown_ = EmptyGrid(set_.options.pupils, set_.options.exercises);
  if (SaveWork().read) Report(Tr(Say("Reopened what was typed before.")));
}

void MarkingDialog::workFolderChanged() {
  if (filling_) return;
  // The same exchange that saves this window's cells also fetches those of others. The verdict
  // line is then renewed, since the current cell may have changed.
  SaveWork();
  answersCurrentChanged();
}

// What the set's files are named after, as the command line names them: the answers file
// opened or saved, else the sheets' file, else the command line's own name in this folder.
QString MarkingDialog::SetName() const {
  if (!answersPath_.isEmpty()) return answersPath_;
  if (!sheetsPath_.isEmpty()) return sheetsPath_;
  return QDir::current().filePath(QString::fromLatin1(kSheetsFileName));
}

QString MarkingDialog::SuggestedAnswersPath() const {
  // A file already opened or saved is offered again under its own name; otherwise AnswersPathFor
  // derives one from the set's name.
  if (!answersPath_.isEmpty()) return answersPath_;
  return QFile::decodeName(QByteArray::fromStdString(AnswersPathFor(Bytes(SetName()))));
}

void MarkingDialog::openAnswersClick() {
  const QString path = chooseOpenPath_(this, SuggestedAnswersPath());
  // The file is chosen, read and checked before anything in the window changes, so leaving at any
  // step up to the question about replacing keeps the typed answers.
  if (path.isEmpty()) return;
  std::string bytes;
  if (const auto failure = ReadWholeFile(Bytes(path), bytes)) {
    Warn(Tr(Say("Could not open: %1.", *failure)));
    return;
  }
  const std::string shown = QDir::toNativeSeparators(path).toStdString();
  const auto read = ReadAnswers(bytes, set_.options);
  if (const auto *fault = std::get_if<CsvFault>(&read)) {
    // TRANSLATORS: %1 is the answers file, %2 what is wrong in it and where.
    Warn(Tr(Say("Could not open %1: %2.", shown, FaultMessage(*fault, set_.options.exercises))));
    return;
  }
  if (HasTypedAnswers(AnswersText(TableAnswers(), set_.options))) {
    const bool replace = AskYesNo(
        this, windowTitle(), Tr(Say("Replace the answers typed here with those in %1?", shown)));
    activateWindow();
    if (!replace) return;
  }
  const AnswersFile &file = std::get<AnswersFile>(read);
  // Taken over from the file, so that saving again uses the delimiter the file came with.
  delimiter_ = file.delimiter;
  answersPath_ = path;
  // Fill does not touch shown_, so CellsChanged then finds the whole file as one difference,
  // records it as a single step and saves it.
  Fill(GridOf(file, set_.options.pupils, set_.options.exercises));
  CellsChanged(false);
  QString opened = Tr(Say("Opened %1.", shown));
  for (const Message &warning : ReadingWarnings(file, shown, set_.options))
    opened += QLatin1Char(' ') + Tr(warning);
  Report(opened);
}

void MarkingDialog::saveAnswersClick() {
  const QString path = chooseAnswersPath_(this, SuggestedAnswersPath());
  if (path.isEmpty()) return;
  if (const auto failure = SaveWholeFile(Bytes(path), AnswersText(TableAnswers(), set_.options))) {
    Warn(Tr(Say("Could not save: %1.", *failure)));
    return;
  }
  // Reached only when the file was written, so a failed save does not change the name offered next
  // time.
  answersPath_ = path;
  Report(Tr(Say("Saved %1.", QDir::toNativeSeparators(path).toStdString())));
}

void MarkingDialog::saveReportClick() {
  // Named after the answers file where there is one, by the same functions that name the command
  // line's report.
  const std::string suggested = ReportPdfPath(ReportStemFor(Bytes(SetName())));
  const QString chosen =
      chooseReportPath_(this, QFile::decodeName(QByteArray::fromStdString(suggested)));
  if (chosen.isEmpty()) return;
  // The one path chosen gives the names of all three files: the PDF, its table and the markbook.
  const ReportFiles files = ReportFilesNamed(Bytes(chosen));
  // Marks the table as it stands now, not the answers file last opened or saved.
  const ClassMarks marks = MarkClass(set_, TableAnswers(), separator_);
  if (const auto failure = SaveClassReport(set_, marks, delimiter_, separator_, files)) {
    Warn(Tr(Say("Could not save: %1.", *failure)));
    return;
  }
  // TRANSLATORS: the report's PDF, its table and the markbook.
  Report(Tr(Say("Saved %1, %2 and %3.", Shown(files.pdf).toStdString(),
                Shown(files.csv).toStdString(), Shown(files.markbook).toStdString())));
}

void MarkingDialog::forgetClick() {
  const Message question =
      // TRANSLATORS: %2 is the file that holds what was typed for the set.
      Say("Forget the names and answers typed for set code %1? "
          "This deletes %2; answers files you saved stay as "
          "they are.",
          SetCodeText(set_.options), Shown(work_.path()).toStdString());
  const bool forgetting = AskYesNo(this, windowTitle(), Tr(question));
  activateWindow();
  if (!forgetting) return;
  // The work file goes first: if that fails, the table and its history stay as they were.
  if (const auto failure = work_.Forget()) {
    Warn(Tr(Say("Could not forget: %1.", *failure)));
    return;
  }
  // Without this, undo could bring back the names and answers just forgotten.
  history_.Clear();
  Fill(EmptyGrid(set_.options.pupils, set_.options.exercises));
  // Comes after Fill, which needs the old shown_ to know which cells to empty. With both grids
  // empty, only what is typed from now on counts as changed at the next Sync.
  seen_ = shown_ = EmptyGrid(set_.options.pupils, set_.options.exercises);
  answersCurrentChanged();
  Report(Tr(Say("Forgot what was typed for set code %1.", SetCodeText(set_.options))));
}

void MarkingDialog::Warn(const QString &text) {
  // The namespace has to be written out, because inside the class the plain name Warn finds this
  // method first.
  sheets::Warn(this, windowTitle(), text);
  activateWindow();
}

void MarkingDialog::Report(const QString &text) {
  // Replaces the message before it, so the line shows the latest report only.
  status->setText(text);
}

}  // namespace vorlane::sheets

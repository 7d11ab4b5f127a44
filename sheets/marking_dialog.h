// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The marking window: a key typed into the table → answersItemChanged → MarkSheet on that
// row → the row's cells show verdict and slip, the change is a step to undo, and the work
// file takes the cells changed, beside those other windows on the set saved there; Open /
// Save answers / Save report → the answers file or the report's PDF and CSV; Forget → the
// work file deleted.

#include <QDialog>
#include <functional>

#include "answers_file.h"
#include "cell_history.h"
#include "class_set.h"
#include "marking.h"
#include "work_file.h"

class QDialogButtonBox;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTableWidgetItem;

namespace vorlane::sheets {

class MarkingTable;

class MarkingDialog : public QDialog {
 public:
  // Asks for a file to open or to save to, given a suggested path; empty when cancelled.
  using ChoosePath = std::function<QString(QWidget *parent, const QString &suggested)>;

  // What is typed is kept in a file in `workFolder`, one per set, and comes back when
  // the same set is marked again.
  MarkingDialog(const ClassSet &set, const QString &workFolder, QWidget *parent = nullptr);
  void setChooseOpenPath(ChoosePath choose) { chooseOpenPath_ = std::move(choose); }
  void setChooseAnswersPath(ChoosePath choose) { chooseAnswersPath_ = std::move(choose); }
  void setChooseReportPath(ChoosePath choose) { chooseReportPath_ = std::move(choose); }
  // The sheets' file the set was saved as, which the answers and the report are named after.
  void setSheetsPath(const QString &path) { sheetsPath_ = path; }
  QString workFile() const;

  QLabel *setLabel;
  MarkingTable *answers;
  QLabel *verdict;
  QPushButton *openAnswers;
  QPushButton *saveAnswers;
  QPushButton *saveReport;
  QPushButton *close;
  QLabel *status;
  QLabel *kept;  // where what is typed is kept, and who can read it
  QPushButton *forget;

  // The columns: the name, then X and Y of each exercise.
  static int XColumn(int exercise) { return 2 * exercise - 1; }
  static int YColumn(int exercise) { return 2 * exercise; }

 private:
  void BuildSetLabel(const QString &code);
  void BuildKeptLabel();
  void BuildAnswersTable();
  QDialogButtonBox *BuildButtons();
  void LayOut(QDialogButtonBox *buttons);
  void KeepWork();
  void WireControls();

  void answersItemChanged(QTableWidgetItem *item);
  void answersPasted(int leftOut);
  void answersCurrentChanged();
  void answersUndo();
  void answersRedo();
  void openAnswersClick();
  void saveAnswersClick();
  void saveReportClick();
  void forgetClick();
  void workFolderChanged();

  QString SetName() const;
  QString SuggestedAnswersPath() const;
  AnswerRow RowAnswers(int row) const;
  AnswersFile TableAnswers() const;
  CellGrid TableCells() const;
  void Fill(const CellGrid &cells);
  void ShowJudgement(int row);
  void CellsChanged(bool typing);
  void Apply(const CellHistory::Step &step, bool undoing);
  WorkFile::Synced SaveWork();
  void ReopenWork();
  void Warn(const QString &text);
  void Report(const QString &text);

  ClassSet set_;
  std::string separator_;
  char delimiter_;
  WorkFile work_;
  QFileSystemWatcher *workWatcher_ = nullptr;
  CellGrid seen_;  // the work file's cells when this window last read or wrote it
  // The table's cells, as the last step of the history or the work file left them: the
  // table itself between handlers, so that a save need not read it again.
  CellGrid shown_;
  CellHistory history_;
  QString answersPath_;
  QString sheetsPath_;
  bool filling_ = false;
  ChoosePath chooseOpenPath_;
  ChoosePath chooseAnswersPath_;
  ChoosePath chooseReportPath_;
};

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The marking window: a key typed into the table → answersItemChanged → MarkSheet on that
// row → the row's cells show verdict and slip, and the whole table is saved to the work
// file; Open / Save answers / Save report → the answers file or the report's PDF and CSV.

#include <QDialog>
#include <functional>

#include "answers_file.h"
#include "class_set.h"
#include "marking.h"

class QDialogButtonBox;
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
  const QString &workFile() const { return workFile_; }

  QLabel *setLabel;
  MarkingTable *answers;
  QLabel *verdict;
  QPushButton *openAnswers;
  QPushButton *saveAnswers;
  QPushButton *saveReport;
  QPushButton *close;
  QLabel *status;

  // The columns: the name, then X and Y of each exercise.
  static int XColumn(int exercise) { return 2 * exercise - 1; }
  static int YColumn(int exercise) { return 2 * exercise; }

 private:
  void BuildSetLabel(const QString &code);
  void BuildAnswersTable();
  QDialogButtonBox *BuildButtons();
  void LayOut(QDialogButtonBox *buttons);
  void KeepWorkIn(const QString &workFolder);
  void WireControls();

  void answersItemChanged(QTableWidgetItem *item);
  void answersPasted(int leftOut);
  void answersCurrentChanged();
  void openAnswersClick();
  void saveAnswersClick();
  void saveReportClick();

  QString SuggestedAnswersPath() const;
  AnswerRow RowAnswers(int row) const;
  AnswersFile TableAnswers() const;
  void Fill(const AnswersFile &file);
  void ShowJudgement(int row);
  void CellsChanged();
  void SaveWork();
  void ReopenWork();
  void Warn(const QString &text);
  void Report(const QString &text);

  ClassSet set_;
  std::string separator_;
  char delimiter_;
  QString workFile_;
  QString answersPath_;
  bool filling_ = false;
  ChoosePath chooseOpenPath_;
  ChoosePath chooseAnswersPath_;
  ChoosePath chooseReportPath_;
};

}  // namespace vorlane::sheets

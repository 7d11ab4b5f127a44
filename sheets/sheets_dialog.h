// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's window: a key or click on Save or Print → handler → the options read back
// through the same checks as the command line → MakeClassSet → the PDFs, or the print
// jobs (key, then sheets) to the printer. A set code typed → codeChanged → DecodeSetCode →
// the pupils and exercises it stands for.
// Mark answers → the marking window for that set.

#include <QDialog>
#include <QPageRanges>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "class_set.h"
#include "message.h"

class QComboBox;
class QPageRanges;
class QPrinter;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vorlane::sheets {

class SheetsDialog : public QDialog {
 public:
  // Asks where to save the pupil sheets, given a suggested path; empty when cancelled.
  using ChooseSavePath = std::function<QString(QWidget *parent, const QString &suggested)>;

  explicit SheetsDialog(QWidget *parent = nullptr);
  void setChooseSavePath(ChooseSavePath choose) { chooseSavePath_ = std::move(choose); }
  // Where the marking window keeps what is typed.
  void setMarkingFolder(const QString &folder) { markingFolder_ = folder; }

  QSpinBox *pupils;
  QSpinBox *exercises;
  QComboBox *paper;
  QComboBox *layoutChoice;    // not `layout`, which would hide QWidget::layout()
  QComboBox *languageChoice;  // of the set's pages
  QLineEdit *code;
  QPushButton *savePdf;
  QPushButton *print;
  QPushButton *markAnswers;
  QPushButton *close;
  QLabel *status;

 private:
  void savePdfClick();
  void printClick();
  void markAnswersClick();
  void codeChanged(const QString &text);
  // The set the options make, or nothing after telling the user what is wrong.
  std::optional<ClassSet> ReadClassSet();
  // Asks before files that are there are replaced; true when none are, or the user agrees.
  bool MayReplace(const std::vector<std::string> &paths);
  // `what` names the pages, as the status line tells of them.
  void SaveAsPrinted(const ClassSet &set, const QString &file, const QPageRanges &pages,
                     const catalogue::Message &what);
  void SendToPrinter(const ClassSet &set, QPrinter &printer, const QPageRanges &pages,
                     const catalogue::Message &what);
  void Warn(const QString &text);
  void Report(const QString &text);

  ChooseSavePath chooseSavePath_;
  QString markingFolder_;
  // The sheets' file each set was saved to here, which its marking names its files after.
  std::map<std::string, std::string> savedAs_;
};

}  // namespace vorlane::sheets

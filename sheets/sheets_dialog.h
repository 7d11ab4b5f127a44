// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's window: a key or click on Save or Print → handler → the options read back
// through the same checks as the command line → MakeClassSet → the PDFs, or the print
// jobs (key, then sheets) to the printer. A set code typed → codeChanged → DecodeSetCode →
// the pupils and exercises it stands for.

#include <QDialog>
#include <functional>
#include <optional>

#include "class_set.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace vorlane::sheets {

class SheetsDialog : public QDialog {
 public:
  // Asks where to save the pupil sheets, given a suggested path; empty when cancelled.
  using ChooseSavePath = std::function<QString(QWidget *parent, const QString &suggested)>;

  // Lets the user choose the printer and the pages, of the `pages` that the sheets take;
  // false when cancelled.
  using ChoosePrinter = std::function<bool(QWidget *parent, QPrinter &printer, int pages)>;

  explicit SheetsDialog(QWidget *parent = nullptr);
  void setChooseSavePath(ChooseSavePath choose) { chooseSavePath_ = std::move(choose); }
  void setChoosePrinter(ChoosePrinter choose) { choosePrinter_ = std::move(choose); }

  QSpinBox *pupils;
  QSpinBox *exercises;
  QComboBox *paper;
  QComboBox *layout;
  QLineEdit *code;
  QPushButton *savePdf;
  QPushButton *print;
  QPushButton *close;
  QLabel *status;

 private:
  void savePdfClick();
  void printClick();
  void codeChanged(const QString &text);
  // The set the options make, or nothing after telling the user what is wrong.
  std::optional<ClassSet> ReadClassSet();
  void Warn(const QString &text);
  void Report(const QString &text);

  ChooseSavePath chooseSavePath_;
  ChoosePrinter choosePrinter_;
};

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <variant>

#include "exercise.h"
#include "local_paper.h"
#include "marking_dialog.h"
#include "save_class_set.h"
#include "save_marks.h"
#include "set_options.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

QString AskSavePath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Save class sheets"), suggested,
                                      QStringLiteral("PDF files (*.pdf)"));
}

QSpinBox *CountBox(int min, int max, int value) {
  auto *box = new QSpinBox;
  box->setRange(min, max);
  box->setValue(value);
  return box;
}

}  // namespace

SheetsDialog::SheetsDialog(QWidget *parent)
    : QDialog(parent),
      chooseSavePath_(&AskSavePath),
      markingFolder_(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/marking")) {
  setWindowTitle(QStringLiteral("Vorlane Sheets"));
  const SetOptions defaults;
  pupils = CountBox(kMinPupils, kMaxPupils, defaults.pupils);
  exercises = CountBox(kMinExercises, kMaxExercises, defaults.exercises);
  paper = new QComboBox;
  for (const Paper size : kPapers)
    paper->addItem(QString::fromStdString(PaperTitle(size)),
                   QString::fromStdString(PaperName(size)));
  paper->setCurrentIndex(paper->findData(QString::fromStdString(PaperName(LocalPaper()))));
  seed = new QLineEdit;
  seed->setPlaceholderText(QStringLiteral("from the clock"));
  seed->setToolTip(QStringLiteral("The same seed makes the same exercises again."));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("&Pupils:"), pupils);
  form->addRow(QStringLiteral("&Exercises per sheet:"), exercises);
  form->addRow(QStringLiteral("Pape&r:"), paper);
  form->addRow(QStringLiteral("Se&ed (optional):"), seed);

  auto *buttons = new QDialogButtonBox;
  savePdf = buttons->addButton(QStringLiteral("&Save PDF…"), QDialogButtonBox::AcceptRole);
  print = buttons->addButton(QStringLiteral("&Print…"), QDialogButtonBox::ActionRole);
  markAnswers = buttons->addButton(QStringLiteral("&Mark answers…"), QDialogButtonBox::ActionRole);
  close = buttons->addButton(QDialogButtonBox::Close);
  savePdf->setDefault(true);
  status = new QLabel;
  status->setWordWrap(true);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral(
      "Squared paper at true scale, one sheet per pupil, with an answer key for you.")));
  layout->addLayout(form);
  layout->addWidget(status);
  layout->addWidget(buttons);

  connect(savePdf, &QPushButton::clicked, this, &SheetsDialog::savePdfClick);
  connect(print, &QPushButton::clicked, this, &SheetsDialog::printClick);
  connect(markAnswers, &QPushButton::clicked, this, &SheetsDialog::markAnswersClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<ClassSet> SheetsDialog::ReadClassSet() {
  const QString seedText = seed->text().trimmed();
  const TypedOptions typed{
      std::to_string(pupils->value()), std::to_string(exercises->value()),
      paper->currentData().toString().toStdString(),
      seedText.isEmpty() ? std::nullopt : std::optional(seedText.toStdString())};
  const auto read = ReadSetOptions(typed, LocalPaper(), ClockSeed());
  if (const auto *message = std::get_if<std::string>(&read)) {
    // The dialog's fields are not options: name the field instead.
    QString text = QString::fromStdString(*message);
    text.replace(QStringLiteral("--seed: expected"), QStringLiteral("The seed must be"));
    Warn(text + QLatin1Char('.'));
    seed->setFocus();
    return std::nullopt;
  }
  return MakeClassSet(std::get<SetOptions>(read));
}

void SheetsDialog::savePdfClick() {
  const auto set = ReadClassSet();
  if (!set) return;
  const QString chosen =
      chooseSavePath_(this, QDir::current().filePath(QStringLiteral("vorlane-sheets.pdf")));
  if (chosen.isEmpty()) return;
  const QString sheetsPath = SheetsPathFor(chosen);
  if (const auto failure = SaveClassSet(*set, sheetsPath)) {
    Warn(QStringLiteral("Could not save: %1.").arg(*failure));
    return;
  }
  bool kept = false;
  if (const auto failure = SaveAnswersTemplate(set->options, sheetsPath, kept)) {
    Warn(QStringLiteral("Could not save: %1.").arg(*failure));
    return;
  }
  Report(QStringLiteral("Saved %1 and %2, seed %3. %4 %5.")
             .arg(QDir::toNativeSeparators(sheetsPath),
                  QDir::toNativeSeparators(KeyPathFor(sheetsPath)))
             .arg(set->options.seed)
             .arg(kept ? QStringLiteral("Kept the answers already typed in")
                       : QStringLiteral("Answers to fill in:"),
                  QDir::toNativeSeparators(AnswersPathFor(sheetsPath))));
}

void SheetsDialog::printClick() {
  const auto set = ReadClassSet();
  if (!set) return;
  QPrinter printer(QPrinter::HighResolution);
  PrepareSheetPrinter(printer, *set);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PaintSheetsAndKey(printer, *set);
  Report(QStringLiteral("Sent %1 sheets and the key to the printer, seed %2. Print at actual "
                        "size (100%).")
             .arg(set->options.pupils)
             .arg(set->options.seed));
}

void SheetsDialog::markAnswersClick() {
  if (seed->text().trimmed().isEmpty()) {
    Warn(QStringLiteral("Type the seed of the set to mark: the key shows it."));
    seed->setFocus();
    return;
  }
  const auto set = ReadClassSet();
  if (!set) return;
  auto *marking = new MarkingDialog(*set, markingFolder_, this);
  marking->setAttribute(Qt::WA_DeleteOnClose);
  marking->show();
}

void SheetsDialog::Warn(const QString &text) {
  QMessageBox::warning(this, windowTitle(), text);
  activateWindow();  // not every desktop hands the keyboard back once the box has closed
}

void SheetsDialog::Report(const QString &text) {
  status->setText(text);
}

}  // namespace vorlane::sheets

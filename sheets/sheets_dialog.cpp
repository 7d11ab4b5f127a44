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
#include <QVBoxLayout>
#include <variant>

#include "exercise.h"
#include "local_paper.h"
#include "save_class_set.h"
#include "set_code.h"
#include "set_options.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

QString AskSavePath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Save class sheets"), suggested,
                                      QStringLiteral("PDF files (*.pdf)"));
}

bool AskPrinter(QWidget *parent, QPrinter &printer, int pages) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(dialog.options() | QAbstractPrintDialog::PrintPageRange);
  dialog.setMinMax(1, pages);
  return dialog.exec() == QDialog::Accepted;
}

QSpinBox *CountBox(int min, int max, int value) {
  auto *box = new QSpinBox;
  box->setRange(min, max);
  box->setValue(value);
  return box;
}

}  // namespace

SheetsDialog::SheetsDialog(QWidget *parent)
    : QDialog(parent), chooseSavePath_(&AskSavePath), choosePrinter_(&AskPrinter) {
  setWindowTitle(QStringLiteral("Vorlane Sheets"));
  const SetOptions defaults;
  pupils = CountBox(kMinPupils, kMaxPupils, defaults.pupils);
  exercises = CountBox(kMinExercises, kMaxExercises, defaults.exercises);
  paper = new QComboBox;
  for (const Paper size : kPapers)
    paper->addItem(QString::fromStdString(PaperTitle(size)),
                   QString::fromStdString(PaperName(size)));
  paper->setCurrentIndex(paper->findData(QString::fromStdString(PaperName(LocalPaper()))));
  layout = new QComboBox;
  for (const Layout choice : kLayouts)
    layout->addItem(QString::fromStdString(LayoutTitle(choice)),
                    QString::fromStdString(LayoutName(choice)));
  code = new QLineEdit;
  code->setPlaceholderText(QStringLiteral("a new set"));
  code->setToolTip(QStringLiteral(
      "The set code from a set's sheets or key makes that set again; an old seed works too."));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("&Pupils:"), pupils);
  form->addRow(QStringLiteral("&Exercises per sheet:"), exercises);
  form->addRow(QStringLiteral("Pape&r:"), paper);
  form->addRow(QStringLiteral("&Layout:"), layout);
  form->addRow(QStringLiteral("Set co&de (optional):"), code);

  auto *buttons = new QDialogButtonBox;
  savePdf = buttons->addButton(QStringLiteral("&Save PDF…"), QDialogButtonBox::AcceptRole);
  print = buttons->addButton(QStringLiteral("&Print…"), QDialogButtonBox::ActionRole);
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
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(code, &QLineEdit::textChanged, this, &SheetsDialog::codeChanged);
}

namespace {

// The dialog's fields are not options: a message names the field instead.
QString FieldMessage(const std::string &message) {
  QString text = QString::fromStdString(message);
  text.replace(QStringLiteral("--code: expected a set code"),
               QStringLiteral("The set code must be a code"));
  text.replace(QStringLiteral("--code: the set code"), QStringLiteral("The set code"));
  text.replace(QStringLiteral("--pupils: the set code"), QStringLiteral("The set code"));
  text.replace(QStringLiteral("--exercises: the set code"), QStringLiteral("The set code"));
  return text + QLatin1Char('.');
}

}  // namespace

void SheetsDialog::codeChanged(const QString &text) {
  const auto decoded = DecodeSetCode(text.toStdString());
  if (const auto *content = std::get_if<SetCode>(&decoded)) {
    pupils->setValue(content->pupils);
    exercises->setValue(content->exercises);
  }
}

std::optional<ClassSet> SheetsDialog::ReadClassSet() {
  const QString codeText = code->text().trimmed();
  TypedOptions typed{std::to_string(pupils->value()), std::to_string(exercises->value()),
                     paper->currentData().toString().toStdString(), std::nullopt};
  if (!codeText.isEmpty()) typed.code = codeText.toStdString();
  typed.layout = layout->currentData().toString().toStdString();
  const auto read = ReadSetOptions(typed, LocalPaper(), ClockSeed());
  if (const auto *message = std::get_if<std::string>(&read)) {
    Warn(FieldMessage(*message));
    code->setFocus();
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
  Report(QStringLiteral("Saved %1 and %2, set code %3.")
             .arg(QDir::toNativeSeparators(sheetsPath),
                  QDir::toNativeSeparators(KeyPathFor(sheetsPath)),
                  QString::fromStdString(SetCodeText(set->options))));
}

void SheetsDialog::printClick() {
  const auto set = ReadClassSet();
  if (!set) return;
  QPrinter printer(QPrinter::HighResolution);
  PrepareSheetPrinter(printer, *set);
  if (!choosePrinter_(this, printer, PupilPages(*set))) return;
  const QPageRanges pages = printer.pageRanges();
  const QString toFile = printer.outputFileName();
  for (const PrintJob &job : PrintJobs(*set, pages)) {
    printer.setDocName(job.title);
    // Printed to a file, the key goes beside the sheets, as Save PDF puts it, not over them.
    if (!toFile.isEmpty())
      printer.setOutputFileName(job.key ? KeyPathFor(SheetsPathFor(toFile)) : toFile);
    job.paint(printer);
  }
  const QString code = QString::fromStdString(SetCodeText(set->options));
  if (pages.isEmpty())
    Report(QStringLiteral("Sent the key, then %1 sheets, to the printer, set code %2. Print "
                          "at actual size (100%).")
               .arg(set->options.pupils)
               .arg(code));
  else
    Report(QStringLiteral("Sent pages %1 of the sheets to the printer, without the key, set "
                          "code %2. Print at actual size (100%).")
               .arg(pages.toString(), code));
}

void SheetsDialog::Warn(const QString &text) {
  QMessageBox::warning(this, windowTitle(), text);
  activateWindow();  // not every desktop hands the keyboard back once the box has closed
}

void SheetsDialog::Report(const QString &text) {
  status->setText(text);
}

}  // namespace vorlane::sheets

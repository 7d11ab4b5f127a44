// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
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
                                      QStringLiteral("PDF files (*.pdf)"), nullptr,
                                      QFileDialog::DontConfirmOverwrite);  // asked for both files
}

QString Shown(const std::string &path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

std::string Bytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

// "30 sheets and the key", or the pages chosen of them.
QString WhatIsPrinted(const ClassSet &set, const QPageRanges &pages, int allPages) {
  if (!pages.isEmpty()) return QStringLiteral("pages %1 of %2").arg(pages.toString()).arg(allPages);
  if (set.options.pupils == 1) return QStringLiteral("1 sheet and the key");
  return QStringLiteral("%1 sheets and the key").arg(set.options.pupils);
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
  form->addRow(QStringLiteral("P&upils:"), pupils);
  form->addRow(QStringLiteral("&Exercises per sheet:"), exercises);
  form->addRow(QStringLiteral("Pape&r:"), paper);
  form->addRow(QStringLiteral("See&d (optional):"), seed);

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
  const SheetsPath sheets = SheetsPathFor(Bytes(chosen));
  if (sheets.path.empty()) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(sheets.refusal)));
    return;
  }
  const std::string key = KeyPathFor(sheets.path);
  if (!MayReplace({sheets.path, key})) return;
  if (const auto failure = SaveClassSet(*set, sheets.path)) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(*failure)));
    return;
  }
  bool kept = false;
  if (const auto failure = SaveAnswersTemplate(set->options, sheets.path, kept)) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(*failure)));
    return;
  }
  Report(QStringLiteral("Saved %1 and %2, seed %3. %4 %5.")
             .arg(Shown(sheets.path), Shown(key))
             .arg(set->options.seed)
             .arg(kept ? QStringLiteral("Kept the answers already typed in")
                       : QStringLiteral("Answers to fill in:"),
                  Shown(AnswersPathFor(sheets.path))));
}

bool SheetsDialog::MayReplace(const std::vector<std::string> &paths) {
  QStringList existing;
  for (const std::string &path : paths) {
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (file.exists()) existing << file.fileName();
  }
  if (existing.isEmpty()) return true;
  const QString text =
      existing.size() == 1
          ? QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing[0])
          : QStringLiteral("%1 and %2 already exist.\nDo you want to replace them?")
                .arg(existing[0], existing[1]);
  const auto answer = QMessageBox::question(this, windowTitle(), text,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  activateWindow();
  return answer == QMessageBox::Yes;
}

void SheetsDialog::printClick() {
  const auto set = ReadClassSet();
  if (!set) return;
  const int allPages = set->options.pupils + AnswerKeyPages(*set);
  QPrinter printer(QPrinter::HighResolution);
  PrepareSheetPrinter(printer, *set);
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, allPages);
  if (dialog.exec() != QDialog::Accepted) return;
  const QPageRanges pages =
      printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
  if (!pages.isEmpty() && pages.firstPage() > allPages) {
    Warn(QStringLiteral("The set has only %1 pages.").arg(allPages));
    return;
  }
  const QString what = WhatIsPrinted(*set, pages, allPages);
  if (printer.outputFormat() == QPrinter::PdfFormat)
    SaveAsPrinted(*set, printer.outputFileName(), pages, what);
  else
    SendToPrinter(*set, printer, pages, what);
}

void SheetsDialog::SaveAsPrinted(const ClassSet &set, const QString &file, const QPageRanges &pages,
                                 const QString &what) {
  // Qt's print dialog offers a file when there is no printer: say so, and where it went.
  const QString noPrinter = QPrinterInfo::availablePrinters().isEmpty()
                                ? QStringLiteral("There is no printer, so nothing was printed")
                                : QStringLiteral("Nothing was printed");
  if (file.isEmpty()) {
    Report(noPrinter + QLatin1Char('.'));
    return;
  }
  if (const auto failure = SaveSheetsAndKey(set, Bytes(file), pages)) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(*failure)));
    return;
  }
  Report(QStringLiteral("%1: %2 went to the file %3, seed %4.")
             .arg(noPrinter, what, QDir::toNativeSeparators(file))
             .arg(set.options.seed));
}

void SheetsDialog::SendToPrinter(const ClassSet &set, QPrinter &printer, const QPageRanges &pages,
                                 const QString &what) {
  PaintSheetsAndKey(printer, set, pages);
  if (printer.printerState() == QPrinter::Error) {
    Warn(QStringLiteral("Could not print on %1.").arg(printer.printerName()));
    return;
  }
  Report(QStringLiteral("Sent %1 to the printer, seed %2. Print at actual size (100%).")
             .arg(what)
             .arg(set.options.seed));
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

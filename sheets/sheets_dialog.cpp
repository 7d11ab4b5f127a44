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
#include "set_code.h"
#include "set_options.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

QString AskSavePath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Save class sheets"), suggested,
                                      QStringLiteral("PDF files (*.pdf)"), nullptr,
                                      QFileDialog::DontConfirmOverwrite);  // asked for both files
}

// A path, or a message that names one, from the bytes that the files go by.
QString Shown(const std::string &path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

std::string Bytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

// "the key, then 30 sheets", or the pages chosen of the sheets.
QString WhatIsPrinted(const ClassSet &set, const QPageRanges &pages, int sheetPages) {
  if (!pages.isEmpty())
    return QStringLiteral("pages %1 of the sheets' %2").arg(pages.toString()).arg(sheetPages);
  if (set.options.pupils == 1) return QStringLiteral("the key, then 1 sheet");
  return QStringLiteral("the key, then %1 sheets").arg(set.options.pupils);
}

// The dialog's fields are not options: a message names the field instead.
QString FieldMessage(const std::string &message) {
  QString text = QString::fromStdString(message);
  text.replace(QStringLiteral("--code: expected a set code"),
               QStringLiteral("The set code must be a code"));
  for (const char *option : {"--code", "--pupils", "--exercises"})
    text.replace(QLatin1String(option) + QStringLiteral(": the set code"),
                 QStringLiteral("The set code"));
  return text + QLatin1Char('.');
}

QString CodeOf(const ClassSet &set) {
  return QString::fromStdString(SetCodeText(set.options));
}

std::string SetKey(const SetOptions &options) {
  return std::to_string(options.seed) + "-" + std::to_string(options.pupils) + "x" +
         std::to_string(options.exercises);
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
  layoutChoice = new QComboBox;
  for (const Layout choice : kLayouts)
    layoutChoice->addItem(QString::fromStdString(LayoutTitle(choice)),
                          QString::fromStdString(LayoutName(choice)));
  code = new QLineEdit;
  code->setPlaceholderText(QStringLiteral("a new set"));
  code->setToolTip(QStringLiteral(
      "The set code from a set's sheets or key makes that set again; an old seed works too."));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("P&upils:"), pupils);
  form->addRow(QStringLiteral("&Exercises per sheet:"), exercises);
  form->addRow(QStringLiteral("Pape&r:"), paper);
  form->addRow(QStringLiteral("&Layout:"), layoutChoice);
  form->addRow(QStringLiteral("Set co&de (optional):"), code);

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
  connect(code, &QLineEdit::textChanged, this, &SheetsDialog::codeChanged);
}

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
  typed.layout = layoutChoice->currentData().toString().toStdString();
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
      chooseSavePath_(this, QDir::current().filePath(QString::fromLatin1(kSheetsFileName)));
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
  savedAs_[SetKey(set->options)] = sheets.path;
  bool kept = false;
  if (const auto failure = SaveAnswersTemplate(set->options, sheets.path, kept)) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(*failure)));
    return;
  }
  Report(QStringLiteral("Saved %1 and %2 (%3 %4), set code %5.")
             .arg(Shown(sheets.path), Shown(key),
                  kept ? QStringLiteral("the answers already typed kept in")
                       : QStringLiteral("answers to fill in:"),
                  Shown(AnswersPathFor(sheets.path)), CodeOf(*set)));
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
  const int sheetPages = PupilPages(*set);
  QPrinter printer(QPrinter::HighResolution);
  PrepareSheetPrinter(printer, *set);
  QPrintDialog dialog(&printer, this);
  // The pages are the sheets' own, so that a lost sheet can be printed again.
  dialog.setOptions(dialog.options() | QAbstractPrintDialog::PrintPageRange);
  dialog.setMinMax(1, sheetPages);
  if (dialog.exec() != QDialog::Accepted) return;
  const QPageRanges pages =
      printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
  if (!pages.isEmpty() && pages.firstPage() > sheetPages) {
    Warn(QStringLiteral("The sheets have only %1 pages.").arg(sheetPages));
    return;
  }
  const QString what = WhatIsPrinted(*set, pages, sheetPages);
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
  // A file cannot hold the key as a job of its own: it goes beside the sheets, as Save PDF
  // puts it, unless only some pages were asked for.
  const SheetsPath sheets = SheetsPathFor(Bytes(file));
  if (sheets.path.empty()) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(sheets.refusal)));
    return;
  }
  const std::string key = pages.isEmpty() ? KeyPathFor(sheets.path) : std::string();
  if (!key.empty() && !MayReplace({key})) return;
  const auto failure =
      key.empty() ? SaveSheets(set, sheets.path, pages) : SaveClassSet(set, sheets.path);
  if (failure) {
    Warn(QStringLiteral("Could not save: %1.").arg(Shown(*failure)));
    return;
  }
  if (!key.empty()) savedAs_[SetKey(set.options)] = sheets.path;  // not a reprint's pages
  const QString where =
      key.empty() ? QStringLiteral("the file %1").arg(Shown(sheets.path))
                  : QStringLiteral("the files %1 and %2").arg(Shown(key), Shown(sheets.path));
  Report(
      QStringLiteral("%1: %2 went to %3, set code %4.").arg(noPrinter, what, where, CodeOf(set)));
}

void SheetsDialog::SendToPrinter(const ClassSet &set, QPrinter &printer, const QPageRanges &pages,
                                 const QString &what) {
  for (const PrintJob &job : PrintJobs(set, pages)) {
    printer.setDocName(job.title);
    job.paint(printer);
    if (printer.printerState() == QPrinter::Error) {
      Warn(QStringLiteral("Could not print on %1.").arg(printer.printerName()));
      return;
    }
  }
  Report(QStringLiteral("Sent %1 to the printer, set code %2. Print at actual size (100%).")
             .arg(what, CodeOf(set)));
}

void SheetsDialog::markAnswersClick() {
  if (code->text().trimmed().isEmpty()) {
    Warn(QStringLiteral("Type the set code of the set to mark: the key shows it."));
    code->setFocus();
    return;
  }
  const auto set = ReadClassSet();
  if (!set) return;
  auto *marking = new MarkingDialog(*set, markingFolder_, this);
  marking->setAttribute(Qt::WA_DeleteOnClose);
  if (const auto saved = savedAs_.find(SetKey(set->options)); saved != savedAs_.end())
    marking->setSheetsPath(QFile::decodeName(QByteArray::fromStdString(saved->second)));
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

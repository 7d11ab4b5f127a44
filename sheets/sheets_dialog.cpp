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
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <variant>

#include "catalogue.h"
#include "exercise.h"
#include "local_paper.h"
#include "marking_dialog.h"
#include "save_class_set.h"
#include "save_marks.h"
#include "set_code.h"
#include "set_options.h"
#include "sheet_pages.h"
#include "window_words.h"

namespace vorlane::sheets {

namespace {

using catalogue::Say;
using catalogue::SayN;

// Qt gives back an empty string when the user cancels, which savePdfClick takes as a wish to do
// nothing.
QString AskSavePath(QWidget *parent, const QString &suggested) {
  return QFileDialog::getSaveFileName(parent, Tr(Say("Save class sheets")), suggested,
                                      Tr(Say("PDF files (*.pdf)")), nullptr,
                                      QFileDialog::DontConfirmOverwrite);  // asked for both files
}

// A path, or a message that names one, from the bytes that the files go by.
std::string Shown(const std::string &path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path))).toStdString();
}

// Each language by its own name, as a teacher who reads it looks for it.
const std::map<std::string, QString> kLanguageNames{{"de", QStringLiteral("Deutsch")},
                                                    {"en", QStringLiteral("English")},
                                                    {"es", QStringLiteral("Español")},
                                                    {"fr", QStringLiteral("Français")}};

// A language that the catalogue has but the table above lacks is shown by its code, so it can
// still be chosen.
QString LanguageName(const std::string &language) {
  const auto name = kLanguageNames.find(language);
  return name == kLanguageNames.end() ? QString::fromStdString(language) : name->second;
}

// The way from Qt's text to the bytes that the save functions take. Shown goes the other way, for
// messages.
std::string Bytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

// "the key, then 30 sheets", or the pages chosen of the sheets.
Message WhatIsPrinted(const ClassSet &set, const QPageRanges &pages, int sheetPages) {
  if (!pages.isEmpty())
    return Say("pages %1 of the sheets' %2", pages.toString().toStdString(), sheetPages);
  return SayN(set.options.pupils, "the key, then %1 sheet", "the key, then %1 sheets",
              set.options.pupils);
}

// The dialog's fields are not options: a message names the field instead. Only the code is
// typed, so only its faults can come.
Message FieldMessage(const Message &message) {
  // A refusal of an option has two arguments, the option and the fault; a message of another shape
  // is passed on as it is.
  if (message.args.size() != 2) return message;
  const Message &fault = message.args[1];
  // The texts on the left must match, letter for letter, those that ReadSetOptions gives its
  // faults. If one is reworded there and not here, no entry matches and the teacher is shown the
  // message with "--code" in it. The zeros given to SayN only fill a place: the fault's own count
  // replaces them below.
  const std::pair<const char *, Message> sentences[] = {
      {"expected a set code such as %1 or a seed from 0 to %2, got '%3'",
       Say("The set code must be a code such as %1 or a seed from 0 to %2, got '%3'.")},
      {"the set code '%1' does not check out: a character may be mistyped",
       Say("The set code '%1' does not check out: a character may be mistyped.")},
      {"the set code %1 is for %2 pupil, got '%3'",
       SayN(0, "The set code %1 is for %2 pupil, got '%3'.",
            "The set code %1 is for %2 pupils, got '%3'.")},
      {"the set code %1 is for %2 exercise, got '%3'",
       SayN(0, "The set code %1 is for %2 exercise, got '%3'.",
            "The set code %1 is for %2 exercises, got '%3'.")},
  };
  for (const auto &[id, sentence] : sentences) {
    if (fault.id != id) continue;
    Message field = sentence;
    // The sentences use %1, %2 and %3 for the same things as the faults do, so the arguments carry
    // over unchanged.
    field.args = fault.args;
    field.count = fault.count;
    return field;
  }
  return message;
}

std::string CodeOf(const ClassSet &set) {
  return SetCodeText(set.options);
}

// Seed 1234 with 30 pupils and 5 exercises gives "1234-30x5". Paper, layout and language are left
// out because they do not change the answers, so saving the same set again on other paper replaces
// its entry in savedAs_.
std::string SetKey(const SetOptions &options) {
  return std::to_string(options.seed) + "-" + std::to_string(options.pupils) + "x" +
         std::to_string(options.exercises);
}

QSpinBox *CountBox(int min, int max, int value) {
  auto *box = new QSpinBox;
  // The range comes first, because a spin box forces its value into the range it has at that
  // moment, which is 0 to 99 in a new one.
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
  setWindowTitle(Tr(Say("Vorlane Sheets")));
  const SetOptions defaults;
  pupils = CountBox(kMinPupils, kMaxPupils, defaults.pupils);
  exercises = CountBox(kMinExercises, kMaxExercises, defaults.exercises);
  paper = new QComboBox;
  // The user sees the translated title, while the item's data keeps the plain name that
  // ReadClassSet hands to ReadSetOptions. The layouts and languages below work the same way.
  for (const Paper size : kPapers)
    paper->addItem(Tr(PaperTitle(size)), QString::fromStdString(PaperName(size)));
  paper->setCurrentIndex(paper->findData(QString::fromStdString(PaperName(LocalPaper()))));
  layoutChoice = new QComboBox;
  for (const Layout choice : kLayouts)
    layoutChoice->addItem(Tr(LayoutTitle(choice)), QString::fromStdString(LayoutName(choice)));
  code = new QLineEdit;
  languageChoice = new QComboBox;
  for (const std::string &language : catalogue::AvailableLanguages())
    languageChoice->addItem(LanguageName(language), QString::fromStdString(language));
  // findData gives -1 when the window's language is not in the list; the first entry is then
  // chosen, so that the box is never left without a language.
  languageChoice->setCurrentIndex(
      std::max(0, languageChoice->findData(QString::fromStdString(WindowLanguage()))));
  code->setPlaceholderText(Tr(Say("a new set")));
  code->setToolTip(Tr(
      Say("The set code from a set's sheets or key makes that set again; an old seed works too.")));

  // TRANSLATORS: the & goes before the letter that, with Alt, moves to the field; each
  // letter once in the window.
  auto *form = new QFormLayout;
  form->addRow(Tr(Say("P&upils:")), pupils);
  form->addRow(Tr(Say("&Exercises per sheet:")), exercises);
  form->addRow(Tr(Say("Pape&r:")), paper);
  form->addRow(Tr(Say("&Layout:")), layoutChoice);
  form->addRow(Tr(Say("Set co&de (optional):")), code);
  form->addRow(Tr(Say("Lan&guage:")), languageChoice);

  auto *buttons = new QDialogButtonBox;
  // Only the buttons' own clicks are connected, not the box's accepted signal, so the dialog stays
  // open after a save in spite of the accept role.
  savePdf = buttons->addButton(Tr(Say("&Save PDF…")), QDialogButtonBox::AcceptRole);
  print = buttons->addButton(Tr(Say("&Print…")), QDialogButtonBox::ActionRole);
  markAnswers = buttons->addButton(Tr(Say("&Mark answers…")), QDialogButtonBox::ActionRole);
  // Closed with Escape as before; Qt's own "Close" would stay English.
  close = buttons->addButton(Tr(Say("Close")), QDialogButtonBox::RejectRole);
  savePdf->setDefault(true);
  status = new QLabel;
  status->setWordWrap(true);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The fields, buttons and labels were made without a parent. Adding them to this layout makes
  // them children of the dialog, which then deletes them.
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      Tr(Say("Squared paper at true scale, one sheet per pupil, with an answer key for you."))));
  layout->addLayout(form);
  layout->addWidget(status);
  layout->addWidget(buttons);

  connect(savePdf, &QPushButton::clicked, this, &SheetsDialog::savePdfClick);
  connect(print, &QPushButton::clicked, this, &SheetsDialog::printClick);
  connect(markAnswers, &QPushButton::clicked, this, &SheetsDialog::markAnswersClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(code, &QLineEdit::textChanged, this, &SheetsDialog::codeChanged);
}

// Runs at every change of the text. A code still being typed does not decode and changes nothing;
// once it is whole, the counts are set to the code's own, so that ReadSetOptions finds no clash
// unless the user alters them afterwards. Clearing the field leaves the counts as they are.
void SheetsDialog::codeChanged(const QString &text) {
  const auto decoded = DecodeSetCode(text.toStdString());
  if (const auto *content = std::get_if<SetCode>(&decoded)) {
    pupils->setValue(content->pupils);
    exercises->setValue(content->exercises);
  }
}

std::optional<ClassSet> SheetsDialog::ReadClassSet() {
  const QString codeText = code->text().trimmed();
  // The seed is left absent, since the code field takes an old seed too, and giving both would be
  // refused.
  TypedOptions typed{std::to_string(pupils->value()), std::to_string(exercises->value()),
                     paper->currentData().toString().toStdString(), std::nullopt};
  // An empty field must stay absent: an empty code that is present would be refused as not being a
  // code.
  if (!codeText.isEmpty()) typed.code = codeText.toStdString();
  typed.layout = layoutChoice->currentData().toString().toStdString();
  typed.language = languageChoice->currentData().toString().toStdString();
  // The clock seed is asked for at each call, so with an empty code field two clicks can give two
  // different sets. The set code shown after saving or printing is what brings one back.
  const auto read = ReadSetOptions(typed, LocalPaper(), ClockSeed());
  if (const auto *message = std::get_if<Message>(&read)) {
    Warn(Tr(FieldMessage(*message)));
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
    Warn(
        Tr(Say("Could not save: %1.", Shown(catalogue::Worded(sheets.refusal, WindowLanguage())))));
    return;
  }
  // Made from the path that SheetsPathFor completed, so the question below is about the files
  // really written: for "class" it looks for "class.pdf". The answers file is not asked about,
  // because SaveAnswersTemplate itself leaves typed answers alone.
  const std::string key = KeyPathFor(sheets.path);
  if (!MayReplace({sheets.path, key})) return;
  if (const auto failure = SaveClassSet(*set, sheets.path)) {
    Warn(Tr(Say("Could not save: %1.", *failure)));
    return;
  }
  // Noted as soon as the sheets and key are in place and before the template is written, so that
  // marking can find this set's files even if the template fails.
  savedAs_[SetKey(set->options)] = sheets.path;
  bool kept = false;
  if (const auto failure = SaveAnswersTemplate(set->options, sheets.path, kept)) {
    Warn(Tr(Say("Could not save: %1.", *failure)));
    return;
  }
  const std::string answers = Shown(AnswersPathFor(sheets.path));
  Report(Tr(kept ? Say("Saved %1 and %2 (the answers already typed kept in %3), set code %4.",
                       Shown(sheets.path), Shown(key), answers, CodeOf(*set))
                 : Say("Saved %1 and %2 (answers to fill in: %3), set code %4.", Shown(sheets.path),
                       Shown(key), answers, CodeOf(*set))));
}

bool SheetsDialog::MayReplace(const std::vector<std::string> &paths) {
  QStringList existing;
  for (const std::string &path : paths) {
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (file.exists()) existing << file.fileName();
  }
  if (existing.isEmpty()) return true;
  // The callers pass one or two paths. The second sentence names exactly two files, so a third
  // would be replaced without being mentioned.
  const QString text =
      Tr(existing.size() == 1
             ? Say("%1 already exists.\nDo you want to replace it?", existing[0].toStdString())
             : Say("%1 and %2 already exist.\nDo you want to replace them?",
                   existing[0].toStdString(), existing[1].toStdString()));
  const bool replace = AskYesNo(this, windowTitle(), text);
  activateWindow();
  return replace;
}

void SheetsDialog::printClick() {
  const auto set = ReadClassSet();
  if (!set) return;
  // The set is made before the print dialog opens because the dialog needs the number of pages as
  // its upper limit. Cancelling simply drops the set.
  const int sheetPages = PupilPages(*set);
  QPrinter printer(QPrinter::HighResolution);
  PrepareSheetPrinter(printer, *set);
  QPrintDialog dialog(&printer, this);
  // The pages are the sheets' own, so that a lost sheet can be printed again.
  dialog.setOptions(dialog.options() | QAbstractPrintDialog::PrintPageRange);
  dialog.setMinMax(1, sheetPages);
  if (dialog.exec() != QDialog::Accepted) return;
  // Empty ranges stand for the whole set, with its key. A page range counts as a reprint even when
  // it covers every page, so it comes without the key.
  const QPageRanges pages =
      printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
  // Only a range that starts past the end is refused: with 30 pages, 31-35 is, while 28-35 goes
  // on, as its first page exists.
  if (!pages.isEmpty() && pages.firstPage() > sheetPages) {
    Warn(Tr(SayN(sheetPages, "The sheets have only %1 page.", "The sheets have only %1 pages.",
                 sheetPages)));
    return;
  }
  const Message what = WhatIsPrinted(*set, pages, sheetPages);
  // For a PDF nothing is painted on this printer: only its file name is used, and the save
  // functions write the files.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    SaveAsPrinted(*set, printer.outputFileName(), pages, what);
  else
    SendToPrinter(*set, printer, pages, what);
}

void SheetsDialog::SaveAsPrinted(const ClassSet &set, const QString &file, const QPageRanges &pages,
                                 const Message &what) {
  // Qt's print dialog offers a file when there is no printer: say so, and where it went.
  const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
  if (file.isEmpty()) {
    Report(Tr(noPrinter ? Say("There is no printer, so nothing was printed.")
                        : Say("Nothing was printed.")));
    return;
  }
  // A file cannot hold the key as a job of its own: it goes beside the sheets, as Save PDF
  // puts it, unless only some pages were asked for.
  const SheetsPath sheets = SheetsPathFor(Bytes(file));
  if (sheets.path.empty()) {
    Warn(
        Tr(Say("Could not save: %1.", Shown(catalogue::Worded(sheets.refusal, WindowLanguage())))));
    return;
  }
  // From here on an empty `key` marks a reprint: it decides what is asked, which save function
  // runs, whether the path is remembered and how the files are named in the report.
  const std::string key = pages.isEmpty() ? KeyPathFor(sheets.path) : std::string();
  // The user never typed the key's name, which is derived from the sheets' file, so an earlier key
  // is not replaced without asking.
  if (!key.empty() && !MayReplace({key})) return;
  const auto failure =
      key.empty() ? SaveSheets(set, sheets.path, pages) : SaveClassSet(set, sheets.path);
  if (failure) {
    Warn(Tr(Say("Could not save: %1.", *failure)));
    return;
  }
  if (!key.empty()) savedAs_[SetKey(set.options)] = sheets.path;  // not a reprint's pages
  const Message where = key.empty() ? Say("the file %1", Shown(sheets.path))
                                    : Say("the files %1 and %2", Shown(key), Shown(sheets.path));
  // TRANSLATORS: %1 says what was to be printed, %2 the files it went to instead.
  Report(Tr(noPrinter ? Say("There is no printer, so nothing was printed: %1 went to %2, set "
                            "code %3.",
                            what, where, CodeOf(set))
                      : Say("Nothing was printed: %1 went to %2, set code %3.", what, where,
                            CodeOf(set))));
}

void SheetsDialog::SendToPrinter(const ClassSet &set, QPrinter &printer, const QPageRanges &pages,
                                 const Message &what) {
  for (const PrintJob &job : PrintJobs(set, pages)) {
    // Set before painting, since the printer takes the document's name when the job begins; each
    // job so has its own title in the queue.
    printer.setDocName(job.title);
    job.paint(printer);
    // Looked at after each job, so when the key fails the pupils' pages are not sent after it.
    if (printer.printerState() == QPrinter::Error) {
      Warn(Tr(Say("Could not print on %1.", printer.printerName().toStdString())));
      return;
    }
  }
  Report(Tr(
      Say("Sent %1 to the printer, set code %2. Print at actual size (100%).", what, CodeOf(set))));
}

void SheetsDialog::markAnswersClick() {
  // Without a code ReadClassSet would make a new set from the clock, and its answers would not be
  // those of the sheets the pupils have.
  if (code->text().trimmed().isEmpty()) {
    Warn(Tr(Say("Type the set code of the set to mark: the key shows it.")));
    code->setFocus();
    return;
  }
  const auto set = ReadClassSet();
  if (!set) return;
  auto *marking = new MarkingDialog(*set, markingFolder_, this);
  // The window is shown without waiting for it, so it lives on after this function and deletes
  // itself when closed. If the dialog goes first, it takes the window with it as its child.
  marking->setAttribute(Qt::WA_DeleteOnClose);
  // Only sets saved from this dialog have an entry. For one saved in an earlier run no path is
  // passed on.
  if (const auto saved = savedAs_.find(SetKey(set->options)); saved != savedAs_.end())
    marking->setSheetsPath(QFile::decodeName(QByteArray::fromStdString(saved->second)));
  marking->show();
}

void SheetsDialog::Warn(const QString &text) {
  // The namespace is needed: a bare Warn would find this method and not the function that shows
  // the box.
  sheets::Warn(this, windowTitle(), text);
  activateWindow();  // not every desktop hands the keyboard back once the box has closed
}

// Good news goes to the label, not to a box, and stays there until the next report; a warning does
// not clear it.
void SheetsDialog::Report(const QString &text) {
  status->setText(text);
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "catalogue.h"
#include "decimal_separator.h"
#include "exercise.h"
#include "language_choice.h"
#include "local_paper.h"
#include "mark_answers.h"
#include "parser_texts.h"
#include "save_class_set.h"
#include "save_marks.h"
#include "set_options.h"
#include "sheet_list.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

using catalogue::Say;

int outputError = 0;
// The language of the messages: the one asked for with --language where the catalogue has
// it, else the regional settings'.
std::string language = catalogue::kEnglish;

std::string Text(const Message &message) {
  return catalogue::Worded(message, language);
}

QString QText(const Message &message) {
  return QString::fromStdString(Text(message));
}

void Print(std::FILE *stream, const std::string &text) {
  if ((std::fputs(text.c_str(), stream) < 0 || std::fflush(stream) != 0) && stream == stdout &&
      !outputError)
    outputError = errno;
}

void Print(std::FILE *stream, const QString &text) {
  Print(stream, text.toLocal8Bit().toStdString());
}

// Output that nobody could read, as on a full disk, fails the run; the help that Qt prints
// itself is only written out at exit.
void CheckStandardOutput() {
  if (std::fflush(stdout) != 0 && !outputError) outputError = errno;
  if (!outputError && !std::ferror(stdout)) return;
  std::fprintf(
      stderr, "vorlane-sheets: %s\n",
      Text(Say("could not write the output (%1)", std::strerror(outputError ? outputError : EIO)))
          .c_str());
  std::_Exit(kExitBadInput);
}

int BadInput(const Message &message) {
  // TRANSLATORS: after a refusal, %1 is the command that shows the help.
  const Message help = Say("Try '%1'.", "vorlane-sheets --help");
  Print(stderr, "vorlane-sheets: " + Text(message) + "\n" + Text(help) + "\n");
  return kExitBadInput;
}

int BadInput(const QString &message) {
  return BadInput(catalogue::Plain(message.toLocal8Bit().toStdString()));
}

std::string LanguageList() {
  std::string list;
  for (const std::string &name : catalogue::AvailableLanguages())
    list += (list.empty() ? "" : ", ") + name;
  return list;
}

std::optional<std::string> Value(const QCommandLineParser &parser,
                                 const QCommandLineOption &option) {
  if (!parser.isSet(option)) return std::nullopt;
  return parser.value(option).toStdString();
}

// The bytes given for a file name, which the parser may have changed in reading them.
std::optional<std::string> Given(const std::vector<std::string> &arguments,
                                 const std::string &option) {
  for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i] == option && i + 1 < arguments.size()) return arguments[i + 1];
    if (arguments[i].rfind(option + "=", 0) == 0) return arguments[i].substr(option.size() + 1);
  }
  return std::nullopt;
}

std::string GivenOutput(const std::vector<std::string> &arguments) {
  return Given(arguments, "--output").value_or(kSheetsFileName);
}

QtMessageHandler qtMessages = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context,
                             const QString &message) {
  if (type == QtWarningMsg &&
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  qtMessages(type, context, message);
}

QCommandLineOption HiddenFromHelp(QCommandLineOption option) {
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

// The options that take a value, in the order the help lists them; --help and --version
// are the parser's own. The names of the values (N, SIZE, FILE) are the manual page's, the
// same in every language.
struct OptionTable {
  QCommandLineOption pupils{QStringLiteral("pupils"),
                            QText(Say("Sheets to make, one per pupil, 1 to 500 (default 1).")),
                            QStringLiteral("N")};
  QCommandLineOption exercises{QStringLiteral("exercises"),
                               QText(Say("Exercises on each sheet, 1 to 10 (default 5).")),
                               QStringLiteral("K")};
  QCommandLineOption paper{
      QStringLiteral("paper"),
      QText(Say("a4 or letter (default: the paper of your regional settings).")),
      QStringLiteral("SIZE")};
  QCommandLineOption code{
      QStringLiteral("code"),
      QText(Say("The set code on a set's sheets and key, such as %1, makes that set again, with "
                "its pupils and exercises. An old seed, a whole number, works too (default: a "
                "new set).",
                kExampleCode)),
      QStringLiteral("CODE")};
  QCommandLineOption seed = HiddenFromHelp(
      {QStringLiteral("seed"), QText(Say("An old seed; as --code S.")), QStringLiteral("S")});
  QCommandLineOption layout{
      QStringLiteral("layout"),
      // TRANSLATORS: all-on-one and one-per-page are the values the option takes: keep them.
      QText(Say("all-on-one: a pupil's exercises on one page (default); one-per-page: each on a "
                "page of its own.")),
      QStringLiteral("LAYOUT")};
  QCommandLineOption sheetList{
      QStringLiteral("sheets"),
      QText(Say("Only these sheets of the set, such as 3,7-9, to print them again (default: "
                "all).")),
      QStringLiteral("LIST")};
  QCommandLineOption output{
      QStringLiteral("output"),
      QText(Say("The pupil sheets' PDF (default vorlane-sheets.pdf); the key goes beside it, as "
                "NAME-key.pdf.")),
      QStringLiteral("FILE")};
  QCommandLineOption mark{
      QStringLiteral("mark"),
      QText(Say("Marks a set's filled-in answers file (NAME-answers.csv) and writes "
                "NAME-report.pdf, NAME-report.csv and NAME-markbook.csv, or at --output; "
                "give the options that made the set.")),
      QStringLiteral("ANSWERS")};
  QCommandLineOption language{
      QStringLiteral("language"),
      QText(Say("The language of the set's pages and of these messages: %1 (default: that of "
                "your regional settings, or else en).",
                LanguageList())),
      QStringLiteral("LANGUAGE")};

  QList<QCommandLineOption> Valued() const {
    return {pupils, exercises, paper, code, seed, layout, sheetList, output, mark, language};
  }
};

QString Description() {
  return QText(
      Say("Makes printable class sheets for Vorlane: one page of true-scale squared paper per "
          "pupil,\nwith A, B and the exercises on it, and an answer key for the teacher.\nWith "
          "no options it opens a window to choose them."));
}

// Why the values given cannot be read, if they cannot: an option given twice, or one
// whose value is missing.
std::optional<Message> RefusedValues(const QCommandLineParser &parser,
                                     const QList<QCommandLineOption> &valued) {
  for (const QCommandLineOption &option : valued) {
    const QString name = QStringLiteral("--") + option.names().front();
    const QStringList values = parser.values(option);
    for (const QString &value : values) {
      // "--pupils --seed 5" forgot the number of pupils: it does not ask for "--seed" of them,
      // though QCommandLineParser takes whatever follows an option as its value.
      if (value.startsWith(QLatin1String("--")) || value == QLatin1String("-h") ||
          value == QLatin1String("-?") || value == QLatin1String("-v"))
        return Say("Missing value after '%1'.", name.toStdString());
    }
    if (values.size() > 1) return Say("%1: given more than once", name.toStdString());
  }
  return std::nullopt;
}

int ShowHelp(const QCommandLineParser &parser) {
  Print(stdout, parser.helpText());
  return kExitDone;
}

int ShowVersion() {
  Print(stdout, QStringLiteral("vorlane-sheets %1\n").arg(QCoreApplication::applicationVersion()));
  return kExitDone;
}

TypedOptions Typed(const QCommandLineParser &parser, const OptionTable &table) {
  return {Value(parser, table.pupils),
          Value(parser, table.exercises),
          Value(parser, table.paper),
          Value(parser, table.seed),
          Value(parser, table.code),
          Value(parser, table.layout),
          Value(parser, table.language).value_or(catalogue::DesktopLanguage())};
}

// The sheets to print again; none when the whole set is to be printed.
std::variant<std::vector<int>, Message> Reprinted(const QCommandLineParser &parser,
                                                  const QCommandLineOption &sheetList, int pupils) {
  if (!parser.isSet(sheetList)) return std::vector<int>{};
  return ReadSheetList(parser.value(sheetList).toStdString(), pupils);
}

int MarkAnswers(const TypedOptions &typed, const SetOptions &options,
                const std::vector<std::string> &arguments) {
  if (!typed.seed && !typed.code)
    return BadInput(Say("%1: %2", "--mark",
                        Say("give the --code (or --seed) that made the set (the key shows it)")));
  // The report is in the language asked for, else in the one the answers file names.
  const std::optional<std::string> asked =
      Given(arguments, "--language") ? std::optional(options.language) : std::nullopt;
  const MarkOutcome outcome = MarkAndReport(options, asked, *Given(arguments, "--mark"),
                                            Given(arguments, "--output"), SystemDecimalSeparator());
  for (const Message &warning : outcome.warnings)
    Print(stderr, "vorlane-sheets: " + Text(Say("warning: %1", warning)) + "\n");
  if (!outcome.done) return BadInput(outcome.message);
  Print(stdout, Text(outcome.message) + "\n");
  return outputError ? kExitBadInput : kExitDone;
}

// `listed` is the --sheets value as given, which the message repeats.
int MakeSet(const SetOptions &options, const std::vector<int> &reprinted, const QString &listed,
            const std::vector<std::string> &arguments) {
  const ClassSet set = MakeClassSet(options);
  const SheetsPath sheets = SheetsPathFor(GivenOutput(arguments));
  if (sheets.path.empty()) return BadInput(Say("%1: %2", "--output", sheets.refusal));
  if (const auto failure = SaveClassSet(set, sheets.path, PagesOfSheets(set, reprinted)))
    return BadInput(Say("%1: %2", "--output", *failure));
  const std::string key = KeyPathFor(sheets.path);
  const std::string code = SetCodeText(options);
  Print(stdout,
        Text(reprinted.empty() ? Say("Wrote %1 and %2 (set code %3).", sheets.path, key, code)
                               : Say("Wrote sheets %1 to %2 and %3 (set code %4).",
                                     listed.trimmed().toStdString(), sheets.path, key, code)) +
            "\n");
  bool kept = false;
  if (const auto failure = SaveAnswersTemplate(options, sheets.path, kept))
    return BadInput(Say("%1: %2", "--output", *failure));
  const std::string answers = AnswersPathFor(sheets.path);
  Print(stdout, Text(kept ? Say("Kept %1 as it was: it holds answers.", answers)
                          : Say("Wrote %1 to fill in for marking.", answers)) +
                    "\n");
  if (outputError) return kExitBadInput;  // reported at exit
  return kExitDone;
}

// Once the command line is read and checked: makes the set it gives, or marks its answers.
int MakeOrMark(const QCommandLineParser &parser, const OptionTable &table,
               const std::vector<std::string> &arguments) {
  const TypedOptions typed = Typed(parser, table);
  const auto read = ReadSetOptions(typed, LocalPaper(), ClockSeed());
  if (const auto *message = std::get_if<Message>(&read)) return BadInput(*message);
  const SetOptions &options = std::get<SetOptions>(read);
  const auto reprinted = Reprinted(parser, table.sheetList, options.pupils);
  if (const auto *message = std::get_if<Message>(&reprinted)) return BadInput(*message);
  if (parser.isSet(table.mark)) return MarkAnswers(typed, options, arguments);
  return MakeSet(options, std::get<std::vector<int>>(reprinted), parser.value(table.sheetList),
                 arguments);
}

}  // namespace

void QuietenStartUpNotices() {
  qtMessages = qInstallMessageHandler(&DropRuntimeFolderNotice);
}

int RunCommandLine(const std::vector<std::string> &arguments) {
  std::atexit(&CheckStandardOutput);
  // As the set's language is read: in any case.
  std::string asked = Given(arguments, "--language").value_or("");
  std::transform(asked.begin(), asked.end(), asked.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  language = catalogue::IsAvailable(asked) ? asked : catalogue::DesktopLanguage();
  ParserTexts parserTexts(language);
  QCoreApplication::installTranslator(&parserTexts);
  const OptionTable table;
  QCommandLineParser parser;
  parser.setApplicationDescription(Description());
  parser.addOptions(table.Valued());
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  QStringList decoded;
  for (const std::string &argument : arguments) decoded << QString::fromLocal8Bit(argument);
  if (!parser.parse(decoded)) return BadInput(parser.errorText());
  if (const auto refusal = RefusedValues(parser, table.Valued())) return BadInput(*refusal);
  if (parser.isSet(QStringLiteral("help-all"))) parser.process(decoded);  // prints, then exits
  if (parser.isSet(help)) return ShowHelp(parser);
  if (parser.isSet(version)) return ShowVersion();
  if (!parser.positionalArguments().isEmpty())
    return BadInput(
        Say("unexpected argument '%1'", parser.positionalArguments().front().toStdString()));
  return MakeOrMark(parser, table, arguments);
}

}  // namespace vorlane::sheets

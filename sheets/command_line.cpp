// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "exercise.h"
#include "local_paper.h"
#include "save_class_set.h"
#include "set_options.h"
#include "sheet_list.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

int outputError = 0;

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
  std::fprintf(stderr, "vorlane-sheets: could not write the output (%s)\n",
               std::strerror(outputError ? outputError : EIO));
  std::_Exit(kExitBadInput);
}

int BadInput(const std::string &message) {
  Print(stderr, "vorlane-sheets: " + message + "\nTry 'vorlane-sheets --help'.\n");
  return kExitBadInput;
}

int BadInput(const QString &message) {
  return BadInput(message.toLocal8Bit().toStdString());
}

std::optional<std::string> Value(const QCommandLineParser &parser,
                                 const QCommandLineOption &option) {
  if (!parser.isSet(option)) return std::nullopt;
  return parser.value(option).toStdString();
}

// The bytes given for `--output`, which the parser may have changed in reading them.
std::string GivenOutput(const std::vector<std::string> &arguments) {
  const std::string option = "--output";
  for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i] == option && i + 1 < arguments.size()) return arguments[i + 1];
    if (arguments[i].rfind(option + "=", 0) == 0) return arguments[i].substr(option.size() + 1);
  }
  return "vorlane-sheets.pdf";
}

QtMessageHandler qtMessages = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context,
                             const QString &message) {
  if (type == QtWarningMsg &&
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  qtMessages(type, context, message);
}

}  // namespace

void QuietenStartUpNotices() {
  qtMessages = qInstallMessageHandler(&DropRuntimeFolderNotice);
}

int RunCommandLine(const std::vector<std::string> &arguments) {
  std::atexit(&CheckStandardOutput);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Makes printable class sheets for Vorlane: one page of true-scale squared paper per "
      "pupil,\nwith A, B and the exercises on it, and an answer key for the teacher.\n"
      "With no options it opens a window to choose them."));
  const QCommandLineOption pupils(QStringLiteral("pupils"),
                                  QStringLiteral("Sheets to make, one per pupil, 1 to 500 "
                                                 "(default 1)."),
                                  QStringLiteral("N"));
  const QCommandLineOption exercises(
      QStringLiteral("exercises"), QStringLiteral("Exercises on each sheet, 1 to 10 (default 5)."),
      QStringLiteral("K"));
  const QCommandLineOption paper(
      QStringLiteral("paper"),
      QStringLiteral("a4 or letter (default: the paper of your regional settings)."),
      QStringLiteral("SIZE"));
  const QCommandLineOption code(
      QStringLiteral("code"),
      QStringLiteral("The set code on a set's sheets and key, such as %1, makes that set "
                     "again, with its pupils and exercises. An old seed, a whole number, works "
                     "too (default: a new set).")
          .arg(QString::fromLatin1(kExampleCode)),
      QStringLiteral("CODE"));
  QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("An old seed; as --code S."),
                          QStringLiteral("S"));
  seed.setFlags(QCommandLineOption::HiddenFromHelp);
  const QCommandLineOption layout(
      QStringLiteral("layout"),
      QStringLiteral("all-on-one: a pupil's exercises on one page (default); one-per-page: each "
                     "on a page of its own."),
      QStringLiteral("LAYOUT"));
  const QCommandLineOption sheetList(
      QStringLiteral("sheets"),
      QStringLiteral("Only these sheets of the set, such as 3,7-9, to print them again (default: "
                     "all)."),
      QStringLiteral("LIST"));
  const QCommandLineOption output(
      QStringLiteral("output"),
      QStringLiteral("The pupil sheets' PDF (default vorlane-sheets.pdf); the key goes beside "
                     "it, as NAME-key.pdf."),
      QStringLiteral("FILE"));
  const QList<QCommandLineOption> valued{pupils, exercises, paper,     code,
                                         seed,   layout,    sheetList, output};
  parser.addOptions(valued);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  QStringList decoded;
  for (const std::string &argument : arguments) decoded << QString::fromLocal8Bit(argument);
  if (!parser.parse(decoded)) return BadInput(parser.errorText());
  for (const QCommandLineOption &option : valued) {
    const QString name = QStringLiteral("--") + option.names().front();
    const QStringList values = parser.values(option);
    for (const QString &value : values) {
      // "--pupils --seed 5" forgot the number of pupils: it does not ask for "--seed" of them.
      if (value.startsWith(QLatin1String("--")) || value == QLatin1String("-h") ||
          value == QLatin1String("-?") || value == QLatin1String("-v"))
        return BadInput(QStringLiteral("Missing value after '%1'.").arg(name));
    }
    if (values.size() > 1) return BadInput(name + QStringLiteral(": given more than once"));
  }
  if (parser.isSet(QStringLiteral("help-all"))) parser.process(decoded);  // prints, then exits
  if (parser.isSet(help)) {
    Print(stdout, parser.helpText());
    return kExitDone;
  }
  if (parser.isSet(version)) {
    Print(stdout,
          QStringLiteral("vorlane-sheets %1\n").arg(QCoreApplication::applicationVersion()));
    return kExitDone;
  }
  if (!parser.positionalArguments().isEmpty())
    return BadInput(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));

  const TypedOptions typed{Value(parser, pupils), Value(parser, exercises), Value(parser, paper),
                           Value(parser, seed),   Value(parser, code),      Value(parser, layout)};
  const auto read = ReadSetOptions(typed, LocalPaper(), ClockSeed());
  if (const auto *message = std::get_if<std::string>(&read))
    return BadInput(QString::fromStdString(*message));
  const SetOptions &options = std::get<SetOptions>(read);
  std::vector<int> reprinted;
  if (parser.isSet(sheetList)) {
    auto list = ReadSheetList(parser.value(sheetList).toStdString(), options.pupils);
    if (const auto *message = std::get_if<std::string>(&list)) return BadInput(*message);
    reprinted = std::get<std::vector<int>>(std::move(list));
  }
  const ClassSet set = MakeClassSet(options);

  const SheetsPath sheets = SheetsPathFor(GivenOutput(arguments));
  if (sheets.path.empty()) return BadInput("--output: " + sheets.refusal);
  if (const auto failure = SaveClassSet(set, sheets.path, PagesOfSheets(set, reprinted)))
    return BadInput("--output: " + *failure);
  const std::string what =
      reprinted.empty()
          ? sheets.path
          : "sheets " + parser.value(sheetList).trimmed().toStdString() + " to " + sheets.path;
  Print(stdout, "Wrote " + what + " and " + KeyPathFor(sheets.path) + " (set code " +
                    SetCodeText(options) + ").\n");
  if (outputError) return kExitBadInput;  // reported at exit
  return kExitDone;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <variant>

#include "exercise.h"
#include "local_paper.h"
#include "save_class_set.h"
#include "set_options.h"
#include "sheet_list.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

void Print(std::FILE *stream, const QString &text) {
  std::fprintf(stream, "%s", text.toLocal8Bit().constData());
  std::fflush(stream);
}

int BadInput(const QString &message) {
  Print(stderr, QStringLiteral("vorlane-sheets: %1\nTry 'vorlane-sheets --help'.\n").arg(message));
  return kExitBadInput;
}

std::optional<std::string> Value(const QCommandLineParser &parser,
                                 const QCommandLineOption &option) {
  if (!parser.isSet(option)) return std::nullopt;
  return parser.value(option).toStdString();
}

}  // namespace

int RunCommandLine(const QStringList &arguments) {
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
  const QCommandLineOption sheets(
      QStringLiteral("sheets"),
      QStringLiteral("Only these sheets of the set, such as 3,7-9, to print them again (default: "
                     "all)."),
      QStringLiteral("LIST"));
  const QCommandLineOption output(
      QStringLiteral("output"),
      QStringLiteral("The pupil sheets' PDF (default vorlane-sheets.pdf); the key goes beside "
                     "it, as NAME-key.pdf."),
      QStringLiteral("FILE"));
  parser.addOptions({pupils, exercises, paper, code, seed, layout, sheets, output});
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  if (!parser.parse(arguments)) return BadInput(parser.errorText());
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
  if (parser.isSet(sheets)) {
    auto list = ReadSheetList(parser.value(sheets).toStdString(), options.pupils);
    if (const auto *message = std::get_if<std::string>(&list))
      return BadInput(QString::fromStdString(*message));
    reprinted = std::get<std::vector<int>>(std::move(list));
  }
  const ClassSet set = MakeClassSet(options);

  const QString sheetsPath = SheetsPathFor(
      parser.isSet(output) ? parser.value(output) : QStringLiteral("vorlane-sheets.pdf"));
  if (const auto failure = SaveClassSet(set, sheetsPath, PagesOfSheets(set, reprinted)))
    return BadInput(QStringLiteral("--output: ") + *failure);
  const QString what = reprinted.empty() ? QDir::toNativeSeparators(sheetsPath)
                                         : QStringLiteral("sheets %1 to %2")
                                               .arg(parser.value(sheets).trimmed(),
                                                    QDir::toNativeSeparators(sheetsPath));
  Print(stdout, QStringLiteral("Wrote %1 and %2 (set code %3).\n")
                    .arg(what, QDir::toNativeSeparators(KeyPathFor(sheetsPath)),
                         QString::fromStdString(SetCodeText(options))));
  return kExitDone;
}

}  // namespace vorlane::sheets

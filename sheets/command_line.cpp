// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <variant>

#include "decimal_separator.h"
#include "exercise.h"
#include "local_paper.h"
#include "mark_answers.h"
#include "save_class_set.h"
#include "save_marks.h"
#include "set_options.h"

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
  const QCommandLineOption seed(QStringLiteral("seed"),
                                QStringLiteral("Whole number that picks the exercises; the same "
                                               "seed gives the same set (default: the clock)."),
                                QStringLiteral("S"));
  const QCommandLineOption output(
      QStringLiteral("output"),
      QStringLiteral("The pupil sheets' PDF (default vorlane-sheets.pdf); the key goes beside "
                     "it, as NAME-key.pdf."),
      QStringLiteral("FILE"));
  const QCommandLineOption mark(
      QStringLiteral("mark"),
      QStringLiteral("Marks a set's filled-in answers file (NAME-answers.csv) and writes "
                     "NAME-report.pdf and NAME-report.csv; give the options that made the set."),
      QStringLiteral("ANSWERS"));
  parser.addOptions({pupils, exercises, paper, seed, output, mark});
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
                           Value(parser, seed)};
  const auto read = ReadSetOptions(typed, LocalPaper(), ClockSeed());
  if (const auto *message = std::get_if<std::string>(&read))
    return BadInput(QString::fromStdString(*message));
  const SetOptions &options = std::get<SetOptions>(read);

  if (parser.isSet(mark)) {
    if (!typed.seed)
      return BadInput(
          QStringLiteral("--mark: give the --seed that made the set (the key shows it)"));
    const QString answers = parser.value(mark);
    const MarkOutcome outcome = MarkAndReport(
        options, answers, ReportStemFor(parser.isSet(output) ? parser.value(output) : answers),
        SystemDecimalSeparator());
    if (!outcome.done) return BadInput(outcome.message);
    Print(stdout, outcome.message + QLatin1Char('\n'));
    return kExitDone;
  }

  const QString sheetsPath = SheetsPathFor(
      parser.isSet(output) ? parser.value(output) : QStringLiteral("vorlane-sheets.pdf"));
  if (const auto failure = SaveClassSet(MakeClassSet(options), sheetsPath))
    return BadInput(QStringLiteral("--output: ") + *failure);
  Print(stdout, QStringLiteral("Wrote %1 and %2 (seed %3).\n")
                    .arg(QDir::toNativeSeparators(sheetsPath),
                         QDir::toNativeSeparators(KeyPathFor(sheetsPath)))
                    .arg(options.seed));
  bool kept = false;
  if (const auto failure = SaveAnswersTemplate(options, sheetsPath, kept))
    return BadInput(QStringLiteral("--output: ") + *failure);
  Print(stdout, (kept ? QStringLiteral("Kept %1 as it was: it holds answers.\n")
                      : QStringLiteral("Wrote %1 to fill in for marking.\n"))
                    .arg(QDir::toNativeSeparators(AnswersPathFor(sheetsPath))));
  return kExitDone;
}

}  // namespace vorlane::sheets

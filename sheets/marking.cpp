// SPDX-License-Identifier: GPL-3.0-or-later
#include "marking.h"

#include "count_words.h"
#include "csv_text.h"
#include "exercise.h"
#include "number_text.h"

namespace vorlane::sheets {

namespace {

// Judges typed answers and counts them up, from one exercise to a whole class. MarkClass finds the
// sheet for each row, MarkSheet pairs the row's texts with the sheet's exercises, and MarkAnswer
// reads the numbers, has them judged and names the slip. The slip alone decides the counts: Right
// adds to right, and whatever is not Unanswered adds to done. MarkedText and ReportCsv turn the
// finished ClassMarks into a sentence and a CSV table.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

MarkedAnswer MarkAnswer(const SheetExercise &sheetExercise, int number, std::string_view x,
                        std::string_view y, std::string_view separator) {
  MarkedAnswer marked{number, sheetExercise.CrossPoint, std::string(x), std::string(y), {}, {}, {}};
  TypedAnswer typed;
  // An answer with only X or only Y typed is not blank and goes on to be judged.
  typed.blank = IsBlank(x) && IsBlank(y);
  if (typed.blank) {
    marked.slip = Slip::Unanswered;
    return marked;
  }
  typed.x = ReadNumber(x, separator);
  typed.y = ReadNumber(y, separator);
  // Judge throws when the distance overflows a Real. Caught here, it costs this one answer its
  // distance and lets the rest of the class be marked.
  try {
    typed.verdict = Judge(sheetExercise.CrossPoint, typed.x, typed.y);
  } catch (const FloatingPointOverflow &overflow) {
    marked.verdict = FailureText(overflow);
    marked.slip = Slip::Off;
    return marked;
  }
  marked.verdict = VerdictText(typed.verdict, separator);
  // Stays empty for the other verdicts, so readers have to test distance before they use it.
  if (typed.verdict.kind == Verdict::Kind::Miss) marked.distance = typed.verdict.Distance;
  // Comes after Judge, because ClassifySlip is given the verdict in typed as well as the numbers.
  marked.slip = ClassifySlip(sheetExercise.CrossPoint,
                             OtherScaleCrossings(ShownDegrees(sheetExercise.AngleBAC),
                                                 ShownDegrees(sheetExercise.AngleABD)),
                             typed);
  return marked;
}

MarkedSheet MarkSheet(const Sheet &sheet, const AnswerRow &row, std::string_view separator) {
  MarkedSheet marked{sheet.number, row.name, {}, 0, 0};
  for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
    // A row shorter than the sheet is blank from there on: with two X texts and five exercises, X
    // is empty for exercises 3 to 5.
    const std::string_view x = i < row.x.size() ? std::string_view(row.x[i]) : "";
    const std::string_view y = i < row.y.size() ? std::string_view(row.y[i]) : "";
    marked.answers.push_back(
        MarkAnswer(sheet.exercises[i], static_cast<int>(i) + 1, x, y, separator));
    if (marked.answers.back().slip == Slip::Right) ++marked.right;
    if (marked.answers.back().slip != Slip::Unanswered) ++marked.done;
  }
  return marked;
}

ClassMarks MarkClass(const ClassSet &set, const AnswersFile &answers, std::string_view separator) {
  ClassMarks marks;
  marks.exercises = set.options.exercises;
  // Both tallies are sized before the loop, which indexes them by exercise number less 1. No sheet
  // may hold more exercises than the options say.
  marks.rightPerExercise.assign(static_cast<std::size_t>(marks.exercises), 0);
  marks.answeredPerExercise.assign(static_cast<std::size_t>(marks.exercises), 0);
  marks.sheets.reserve(answers.rows.size());
  for (const AnswerRow &row : answers.rows) {
    // Rows number their sheets from 1, so sheet 3 is set.sheets[2]; the number must already lie
    // within the set.
    marks.sheets.push_back(
        MarkSheet(set.sheets[static_cast<std::size_t>(row.sheet) - 1], row, separator));
    for (const MarkedAnswer &answer : marks.sheets.back().answers) {
      const auto i = static_cast<std::size_t>(answer.exercise) - 1;
      if (answer.slip == Slip::Right) ++marks.rightPerExercise[i];
      if (answer.slip != Slip::Unanswered) ++marks.answeredPerExercise[i];
      // The slip's value is the index, so the values of Slip have to stay below the size of
      // kSlips.
      ++marks.slipCounts[static_cast<std::size_t>(answer.slip)];
    }
  }
  if (!answers.namesItsSet) marks.warning = ReportNoSetCodeMessage(set.options);
  return marks;
}

catalogue::Message MarkedText(const ClassMarks &marks) {
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : marks.sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  const std::size_t sheets = marks.sheets.size();
  // TRANSLATORS: %1 is how many sheets were marked ("Marked 4 sheets"), %2 how many of
  // their answers are right of how many done ("6 right of 14 done").
  return catalogue::Say("%1: %2.",
                        catalogue::SayN(sheets, "Marked %1 sheet", "Marked %1 sheets", sheets),
                        RightOfDone(right, done));
}

std::string ReportCsv(const ClassMarks &marks, char delimiter) {
  // Without the byte-order mark, Excel reads a CSV in the system's code page: "é" as "Ã©".
  std::string text = "\xef\xbb\xbf";
  text += CsvLine(
      {"sheet", "name", "exercise", "crossing_x", "crossing_y", "x", "y", "verdict", "slip"},
      delimiter);
  for (const MarkedSheet &sheet : marks.sheets) {
    for (const MarkedAnswer &answer : sheet.answers) {
      // The crossing is written with a point whatever separator the class uses, while x and y stay
      // as they were typed.
      text += CsvLine({std::to_string(sheet.sheet), sheet.name, std::to_string(answer.exercise),
                       WholeText(answer.crossPoint.X, "."), WholeText(answer.crossPoint.Y, "."),
                       answer.x, answer.y, answer.verdict, SlipName(answer.slip)},
                      delimiter);
    }
  }
  return text;
}

}  // namespace vorlane::sheets

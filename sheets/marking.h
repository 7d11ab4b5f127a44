// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers_file.h"
#include "class_set.h"
#include "slip.h"

namespace vorlane::sheets {

// One answer on a sheet, judged as Vorlane judges it, and the slip behind it.
struct MarkedAnswer {
  int exercise = 0;  // from 1
  TXYPoint crossPoint;
  std::string x;  // as typed
  std::string y;
  std::string verdict;  // Vorlane's own words; empty when unanswered
  Slip slip = Slip::Unanswered;
  std::optional<Real> distance;  // of an answer that missed
};

struct MarkedSheet {
  int sheet = 0;
  std::string name;
  std::vector<MarkedAnswer> answers;  // one per exercise
  int right = 0;
  int done = 0;  // answered, rightly or not
};

struct ClassMarks {
  int exercises = 0;
  std::vector<MarkedSheet> sheets;
  std::vector<int> rightPerExercise;  // how many sheets have exercise i + 1 right
  std::vector<int> answeredPerExercise;
  std::array<int, std::size(kSlips)> slipCounts{};  // by Slip
  // For the report, where the answers file named no set: which set it was marked as.
  std::optional<catalogue::Message> warning;
};

// Judges what was typed for one exercise. A distance too large for a Real, which would
// stop Vorlane's check, is marked as off with that message.
MarkedAnswer MarkAnswer(const SheetExercise &exercise, int number, std::string_view x,
                        std::string_view y, std::string_view separator);
MarkedSheet MarkSheet(const Sheet &sheet, const AnswerRow &row, std::string_view separator);
ClassMarks MarkClass(const ClassSet &set, const AnswersFile &answers, std::string_view separator);

// "Marked 4 sheets: 6 right of 14 done."
catalogue::Message MarkedText(const ClassMarks &marks);

// sheet,name,exercise,crossing_x,crossing_y,x,y,verdict,slip: one row per answer, after a
// UTF-8 byte-order mark, by which a spreadsheet knows the text's encoding.
std::string ReportCsv(const ClassMarks &marks, char delimiter);

}  // namespace vorlane::sheets

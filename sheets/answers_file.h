// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "class_set.h"
#include "csv_text.h"

namespace vorlane::sheets {

// What the teacher typed for one sheet: the pupil's name and X and Y per exercise, as text.
struct AnswerRow {
  int line = 0;
  int sheet = 0;
  std::string name;
  std::vector<std::string> x;  // one per exercise, empty where nothing was typed
  std::vector<std::string> y;
};

struct AnswersFile {
  char delimiter = ',';
  std::vector<AnswerRow> rows;  // in the file's order, each sheet at most once
};

// "sheet,name,x1,y1,…,xK,yK" for a set of K exercises.
std::vector<std::string> AnswersHeader(int exercises);

// The template that goes with a set: the header and one numbered row per sheet.
std::string AnswersTemplate(const SetOptions &options);
// The answers again as a file, in the delimiter they came in.
std::string AnswersText(const AnswersFile &answers, int exercises);

// Checks the file against the set: its header, each sheet number from 1 to the set's
// pupils and at most once, no more answers than exercises. Rows that are wholly empty
// are passed over.
std::variant<AnswersFile, CsvFault> ReadAnswers(std::string_view bytes, const SetOptions &options);

// "line 4, column 3 (x1): …", naming the header's field where there is one.
std::string FaultText(const CsvFault &fault, int exercises);

// Whether a file holds anything a teacher typed: a name or an answer in any row.
bool HasTypedAnswers(std::string_view bytes);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "class_set.h"
#include "csv_text.h"
#include "text_encoding.h"

namespace vorlane::sheets {

using catalogue::Message;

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
  // What reading found: whether the file named its set (older ones and those typed by
  // hand do not), and how its text was stored.
  bool namesItsSet = true;
  TextEncoding encoding = TextEncoding::Utf8;
  // The set's language as its set line names it: English for a line that names none, as
  // every line did before sets had a language; nothing without a set line, or for a
  // language the catalogue has not.
  std::optional<std::string> language = std::nullopt;
};

// "Vorlane answers for set EZN2-NSKA": the line before the header that names the set. A
// cell of words stays text through a spreadsheet, where a bare code could become a date.
// A set in another language than English names it before "for set", "Vorlane answers (de)
// for set EZN2-NSKA", where a reader that looks for the code alone passes over it.
std::string SetLine(const SetOptions &options);
// "sheet,name,x1,y1,…,xK,yK" for a set of K exercises.
std::vector<std::string> AnswersHeader(int exercises);

// The template that goes with a set: its set line, the header and one numbered row per
// sheet.
std::string AnswersTemplate(const SetOptions &options);
// The answers again as a file of the set, in the delimiter they came in.
std::string AnswersText(const AnswersFile &answers, const SetOptions &options);

// Checks the file against the set: the set its first line names, if it names one, its
// header, each sheet number from 1 to the set's pupils and at most once, no more answers
// than exercises. Rows that are wholly empty are passed over; a line break within a name
// reads as a space.
std::variant<AnswersFile, CsvFault> ReadAnswers(std::string_view bytes, const SetOptions &options);

// "line 4, column 3 (x1): …", naming the header's field where there is one; "line 1: …"
// for a fault of the whole line (column 0).
Message FaultMessage(const CsvFault &fault, int exercises);

// The language a set's report is in when its answers are marked: the one the teacher asked
// for where they did (`asked`, as the command line's --language or a form's language), else
// the one the file's set line names, else `otherwise`.
std::string MarkingLanguage(const std::optional<std::string> &asked, const AnswersFile &answers,
                            const std::string &otherwise);

// Whether a file holds anything a teacher typed: a name or an answer in any row.
bool HasTypedAnswers(std::string_view bytes);
// Whether any row has an answer, X or Y.
bool HoldsAnswers(const AnswersFile &answers);

// "class-answers.csv names no set code: it was marked as set EZN2-NSKA."
Message NoSetCodeMessage(std::string_view file, const SetOptions &options);
// "The answers file names no set code: it was marked as set EZN2-NSKA.", under the report's
// title.
Message ReportNoSetCodeMessage(const SetOptions &options);

}  // namespace vorlane::sheets

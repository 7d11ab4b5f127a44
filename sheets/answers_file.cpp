// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "trimmed.h"

namespace vorlane::sheets {

namespace {

bool SameName(std::string_view typed, std::string_view expected) {
  typed = Trimmed(typed);
  return std::equal(
      typed.begin(), typed.end(), expected.begin(), expected.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool IsBlank(const std::string &field) {
  return Trimmed(field).empty();
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::variant<std::vector<std::string>, CsvFault> CheckHeader(const CsvRow &row, int exercises) {
  const std::vector<std::string> expected = AnswersHeader(exercises);
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    if (i >= expected.size()) {
      if (IsBlank(row.fields[i])) continue;
      return CsvFault{row.line, column,
                      "more answers than exercises: the set has " + std::to_string(exercises) +
                          ", the header names " + Quoted(Trimmed(row.fields[i]))};
    }
    if (!SameName(row.fields[i], expected[i]))
      return CsvFault{row.line, column,
                      "the header should name " + Quoted(expected[i]) + " here, not " +
                          Quoted(Trimmed(row.fields[i]))};
  }
  if (row.fields.size() < expected.size())
    return CsvFault{row.line, static_cast<int>(row.fields.size()) + 1,
                    "the header ends before " + Quoted(expected[row.fields.size()])};
  return expected;
}

}  // namespace

std::vector<std::string> AnswersHeader(int exercises) {
  std::vector<std::string> header{"sheet", "name"};
  for (int i = 1; i <= exercises; ++i) {
    header.push_back("x" + std::to_string(i));
    header.push_back("y" + std::to_string(i));
  }
  return header;
}

std::string AnswersTemplate(const SetOptions &options) {
  AnswersFile blank;
  for (int sheet = 1; sheet <= options.pupils; ++sheet)
    blank.rows.push_back({0, sheet, "", {}, {}});
  return AnswersText(blank, options.exercises);
}

std::string AnswersText(const AnswersFile &answers, int exercises) {
  std::string text = CsvLine(AnswersHeader(exercises), answers.delimiter);
  for (const AnswerRow &row : answers.rows) {
    std::vector<std::string> fields{std::to_string(row.sheet), row.name};
    for (std::size_t i = 0; i < static_cast<std::size_t>(exercises); ++i) {
      fields.push_back(i < row.x.size() ? row.x[i] : std::string());
      fields.push_back(i < row.y.size() ? row.y[i] : std::string());
    }
    text += CsvLine(fields, answers.delimiter);
  }
  return text;
}

std::variant<AnswersFile, CsvFault> ReadAnswers(std::string_view bytes, const SetOptions &options) {
  auto read = ReadCsv(bytes);
  if (auto *fault = std::get_if<CsvFault>(&read)) return *fault;
  const CsvText &csv = std::get<CsvText>(read);
  if (csv.rows.empty() || !SameName(csv.rows.front().fields.front(), "sheet"))
    return CsvFault{csv.rows.empty() ? 1 : csv.rows.front().line, 1,
                    "the header 'sheet,name,x1,y1,…' is missing"};
  const auto header = CheckHeader(csv.rows.front(), options.exercises);
  if (auto *fault = std::get_if<CsvFault>(&header)) return *fault;
  const std::size_t width = std::get<std::vector<std::string>>(header).size();

  AnswersFile answers{csv.delimiter, {}};
  std::map<int, int> lineOfSheet;
  for (auto row = csv.rows.begin() + 1; row != csv.rows.end(); ++row) {
    const auto &fields = row->fields;
    const auto extra = std::find_if(fields.begin() + std::min(width, fields.size()), fields.end(),
                                    [](const std::string &f) { return !IsBlank(f); });
    if (extra != fields.end())
      return CsvFault{
          row->line, static_cast<int>(extra - fields.begin()) + 1,
          "more answers than exercises: the set has " + std::to_string(options.exercises)};
    if (std::all_of(fields.begin(), fields.end(), IsBlank)) continue;

    const std::string_view sheetText = Trimmed(fields.front());
    int sheet = 0;
    const auto [end, error] =
        std::from_chars(sheetText.data(), sheetText.data() + sheetText.size(), sheet);
    if (sheetText.empty() || error != std::errc() || end != sheetText.data() + sheetText.size() ||
        sheet < 1 || sheet > options.pupils)
      return CsvFault{row->line, 1,
                      "the sheet should be a number from 1 to " + std::to_string(options.pupils) +
                          ", not " + Quoted(sheetText)};
    if (const auto seen = lineOfSheet.find(sheet); seen != lineOfSheet.end())
      return CsvFault{row->line, 1,
                      "sheet " + std::to_string(sheet) + " is here a second time (first on line " +
                          std::to_string(seen->second) + ")"};
    lineOfSheet[sheet] = row->line;

    AnswerRow answer{row->line, sheet, fields.size() > 1 ? fields[1] : std::string(), {}, {}};
    for (std::size_t i = 0; i < static_cast<std::size_t>(options.exercises); ++i) {
      const std::size_t x = 2 + 2 * i;
      answer.x.push_back(x < fields.size() ? fields[x] : std::string());
      answer.y.push_back(x + 1 < fields.size() ? fields[x + 1] : std::string());
    }
    answers.rows.push_back(std::move(answer));
  }
  return answers;
}

std::string FaultText(const CsvFault &fault, int exercises) {
  const auto header = AnswersHeader(exercises);
  std::string text =
      "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column);
  if (fault.column >= 1 && static_cast<std::size_t>(fault.column) <= header.size())
    text += " (" + header[static_cast<std::size_t>(fault.column) - 1] + ")";
  return text + ": " + fault.message;
}

bool HasTypedAnswers(std::string_view bytes) {
  const auto read = ReadCsv(bytes);
  const auto *csv = std::get_if<CsvText>(&read);
  if (!csv) return true;  // not ours to judge, so not ours to overwrite
  for (std::size_t r = 1; r < csv->rows.size(); ++r) {
    const auto &fields = csv->rows[r].fields;
    if (std::any_of(fields.begin() + 1, fields.end(),
                    [](const std::string &f) { return !IsBlank(f); }))
      return true;
  }
  return false;
}

}  // namespace vorlane::sheets

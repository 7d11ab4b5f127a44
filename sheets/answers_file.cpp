// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "catalogue.h"
#include "set_code.h"
#include "trimmed.h"

namespace vorlane::sheets {

using catalogue::Say;

namespace {

// Turns a set's answers into delimited text and back, and words the faults found on the way.
// ReadAnswers takes the rows from ReadCsv in order: an optional set line, the header, then one row
// per sheet, and the first fault ends the reading. AnswersText writes that same layout. Both
// directions take the column names from AnswersHeader, so a change there alters what is written
// and what is accepted. FaultMessage uses these names too, to turn a fault's column number into
// one a teacher recognises.
bool SameName(std::string_view typed, std::string_view expected) {
  typed = Trimmed(typed);
  // Only the typed side is lowered, so `expected` must be in lower case already. With both ends
  // given, std::equal also refuses names of different lengths.
  return std::equal(
      typed.begin(), typed.end(), expected.begin(), expected.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool IsBlank(const std::string &field) {
  return Trimmed(field).empty();
}

// Gives back the expected names on success, because ReadAnswers takes the table's width from their
// count.
std::variant<std::vector<std::string>, CsvFault> CheckHeader(const CsvRow &row, int exercises) {
  const std::vector<std::string> expected = AnswersHeader(exercises);
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    if (i >= expected.size()) {
      // Blank cells past the last expected name are let through, so a header with trailing
      // delimiters still passes.
      if (IsBlank(row.fields[i])) continue;
      return CsvFault{row.line, column,
                      Say("more answers than exercises: the set has %1, yet the header has '%2'",
                          exercises, std::string(Trimmed(row.fields[i])))};
    }
    if (!SameName(row.fields[i], expected[i]))
      return CsvFault{row.line, column,
                      Say("the header should name '%1' here, not '%2'", expected[i],
                          std::string(Trimmed(row.fields[i])))};
  }
  // The loop above sees only the cells that exist, so a short header gets this far. With 2
  // exercises 6 names are expected; a header ending at y1 has 4 cells, and the fault names column
  // 5, x2.
  if (row.fields.size() < expected.size())
    return CsvFault{row.line, static_cast<int>(row.fields.size()) + 1,
                    Say("the header ends before '%1'", expected[row.fields.size()])};
  return expected;
}

// Looks at the first cell alone, which must exist; CheckHeader judges the rest.
bool IsHeader(const CsvRow &row) {
  return SameName(row.fields.front(), "sheet");
}

// The whole text must be digits: a sign, a blank or a trailing letter gives nothing, and so does a
// number beyond 32 bits, such as 4294967296.
std::optional<std::uint32_t> WholeNumber(std::string_view text) {
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The code in a set line: what follows its last word "set", in any case.
std::optional<std::string_view> CodeOnSetLine(const CsvRow &row) {
  // A set line has text in its first cell only; anything typed in a later cell makes it some other
  // row.
  if (!std::all_of(row.fields.begin() + 1, row.fields.end(), IsBlank)) return std::nullopt;
  const std::string_view text = Trimmed(row.fields.front());
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // At position 0 the search has to stop by hand: `at - 1` would wrap round to npos and start
  // again from the end, without end.
  for (std::size_t at = lower.rfind("set "); at != std::string::npos;
       at = at == 0 ? std::string::npos : lower.rfind("set ", at - 1)) {
    // The word must start the text or follow a space, so "reset 5" does not count. Lowering keeps
    // every byte in its place, so a position found in `lower` holds in `text`: in "Vorlane answers
    // for set EZN2-NSKA" it is 20, and the code starts at 24.
    if (at == 0 || lower[at - 1] == ' ') return Trimmed(text.substr(at + 4));
  }
  return std::nullopt;
}

// The language in brackets before the code, "Vorlane answers (de) for set …"; English where
// there are none.
std::optional<std::string> LanguageOnSetLine(const CsvRow &row) {
  const std::string_view text = row.fields.front();
  const std::size_t open = text.find('(');
  // Where there is no '(', this search starts at npos and finds nothing either.
  const std::size_t close = text.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos)
    return std::string(catalogue::kEnglish);
  std::string language(Trimmed(text.substr(open + 1, close - open - 1)));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Nothing, rather than English, for a language the catalogue lacks: MarkingLanguage then falls
  // back to its `otherwise`.
  if (!catalogue::IsAvailable(language)) return std::nullopt;
  return language;
}

// Whether the set line names the set being marked, or why not. An old seed, a bare number,
// names a set by its seed alone.
std::optional<CsvFault> CheckSetLine(const CsvRow &row, std::string_view code,
                                     const SetOptions &options) {
  std::string named;
  // Digits alone are tried as a seed before DecodeSetCode sees them. A seed says nothing of the
  // set's size, so only the seed is compared here, while a full code must match in pupils and
  // exercises too.
  if (const auto seed = WholeNumber(code)) {
    if (*seed == options.seed) return std::nullopt;
    named = std::to_string(*seed);
  } else if (const auto read = DecodeSetCode(code); std::holds_alternative<SetCode>(read)) {
    const SetCode &set = std::get<SetCode>(read);
    if (set == SetCode{options.seed, options.pupils, options.exercises}) return std::nullopt;
    named = EncodeSetCode(set);
  } else {
    // Column 0 marks a fault of the whole line, which FaultMessage words without a column.
    return CsvFault{row.line, 0, Say("'%1' is not a set code", std::string(code))};
  }
  return CsvFault{
      row.line, 0,
      Say("these are the answers of set %1, not of set %2", named, SetCodeText(options))};
}

// Each line break in a name, CR LF, LF or CR, as one space.
std::string OnOneLine(std::string_view name) {
  std::string line;
  for (std::size_t at = 0; at < name.size(); ++at) {
    // Stepping over the CR leaves the LF to give the pair's single space: "Ann\r\nLee" becomes
    // "Ann Lee".
    if (name[at] == '\r' && at + 1 < name.size() && name[at + 1] == '\n') ++at;
    line += name[at] == '\r' || name[at] == '\n' ? ' ' : name[at];
  }
  return line;
}

}  // namespace

std::string SetLine(const SetOptions &options) {
  // The answers file's first line, which names its set: its words the same in every
  // language, for every program to read.
  const std::string language =
      options.language == catalogue::kEnglish ? "" : " (" + options.language + ")";
  // CodeOnSetLine looks for the last "set " and LanguageOnSetLine for the brackets, so new wording
  // must keep both, with the code at the end.
  return "Vorlane answers" + language + " for set " + SetCodeText(options);
}

std::vector<std::string> AnswersHeader(int exercises) {
  std::vector<std::string> header{"sheet", "name"};
  // Exercise i, counted from 1, has its X at index 2i and its Y just after; ReadAnswers picks its
  // cells by the same rule.
  for (int i = 1; i <= exercises; ++i) {
    header.push_back("x" + std::to_string(i));
    header.push_back("y" + std::to_string(i));
  }
  return header;
}

// Rows without any x or y are enough, since AnswersText fills the missing cells with empty ones.
std::string AnswersTemplate(const SetOptions &options) {
  AnswersFile blank;
  for (int sheet = 1; sheet <= options.pupils; ++sheet)
    blank.rows.push_back({0, sheet, "", {}, {}});
  return AnswersText(blank, options);
}

std::string AnswersText(const AnswersFile &answers, const SetOptions &options) {
  const int exercises = options.exercises;
  std::string text = CsvLine({SetLine(options)}, answers.delimiter) +
                     CsvLine(AnswersHeader(exercises), answers.delimiter);
  // Each row comes out at the set's width whatever it holds: missing answers become empty cells,
  // and those beyond `exercises` are left out.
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
  AnswersFile answers{csv.delimiter, {}, true, csv.encoding};
  auto row = csv.rows.begin();
  if (row != csv.rows.end() && !IsHeader(*row)) {
    // A first row that is neither header nor set line is not stepped over, so the check for the
    // header below reports it.
    if (const auto code = CodeOnSetLine(*row)) {
      if (auto fault = CheckSetLine(*row, *code, options)) return *fault;
      answers.language = LanguageOnSetLine(*row);
      ++row;
    }
  } else {
    answers.namesItsSet = false;
  }
  if (row == csv.rows.end() || !IsHeader(*row))
    return CsvFault{row != csv.rows.end() ? row->line
                    : csv.rows.empty()    ? 1
                                          : csv.rows.back().line + 1,
                    1, Say("the header 'sheet,name,x1,y1,…' is missing")};
  const auto header = CheckHeader(*row, options.exercises);
  if (auto *fault = std::get_if<CsvFault>(&header)) return *fault;
  const std::size_t width = std::get<std::vector<std::string>>(header).size();

  std::map<int, int> lineOfSheet;
  for (++row; row != csv.rows.end(); ++row) {
    const auto &fields = row->fields;
    // The min keeps the start within a row shorter than the header. This comes before the sheet
    // number is read, so an answer too many is reported first.
    const auto extra = std::find_if(fields.begin() + std::min(width, fields.size()), fields.end(),
                                    [](const std::string &f) { return !IsBlank(f); });
    if (extra != fields.end())
      return CsvFault{row->line, static_cast<int>(extra - fields.begin()) + 1,
                      Say("more answers than exercises: the set has %1", options.exercises)};
    if (std::all_of(fields.begin(), fields.end(), IsBlank)) continue;

    const std::string_view sheetText = Trimmed(fields.front());
    const auto number = WholeNumber(sheetText);
    // The number is compared unsigned, before the cast to int, so one too large for an int is
    // refused here and cannot turn negative.
    if (!number || *number < 1 || *number > static_cast<std::uint32_t>(options.pupils))
      return CsvFault{row->line, 1,
                      Say("the sheet should be a number from 1 to %1, not '%2'", options.pupils,
                          std::string(sheetText))};
    const int sheet = static_cast<int>(*number);
    if (const auto seen = lineOfSheet.find(sheet); seen != lineOfSheet.end())
      return CsvFault{
          row->line, 1,
          Say("sheet %1 is here a second time (first on line %2)", sheet, seen->second)};
    // Remembers the line as well as the sheet, so that a repeat can say where the first one
    // stands.
    lineOfSheet[sheet] = row->line;

    AnswerRow answer{
        row->line, sheet, fields.size() > 1 ? OnOneLine(fields[1]) : std::string(), {}, {}};
    // x and y always get one entry per exercise, empty where the row ends early. The third
    // exercise (i = 2) reads fields 6 and 7. The text is kept as typed, blanks included.
    for (std::size_t i = 0; i < static_cast<std::size_t>(options.exercises); ++i) {
      const std::size_t x = 2 + 2 * i;
      answer.x.push_back(x < fields.size() ? fields[x] : std::string());
      answer.y.push_back(x + 1 < fields.size() ? fields[x + 1] : std::string());
    }
    answers.rows.push_back(std::move(answer));
  }
  return answers;
}

Message FaultMessage(const CsvFault &fault, int exercises) {
  const auto header = AnswersHeader(exercises);
  if (fault.column < 1) return Say("line %1: %2", fault.line, fault.message);
  // A column past the header has no name to show: with 2 exercises the header has 6, so column 7
  // is given by number alone.
  if (static_cast<std::size_t>(fault.column) > header.size())
    return Say("line %1, column %2: %3", fault.line, fault.column, fault.message);
  // TRANSLATORS: %3 is the name of the column in the file's header, such as x1.
  return Say("line %1, column %2 (%3): %4", fault.line, fault.column,
             header[static_cast<std::size_t>(fault.column) - 1], fault.message);
}

std::string MarkingLanguage(const std::optional<std::string> &asked, const AnswersFile &answers,
                            const std::string &otherwise) {
  return asked.value_or(answers.language.value_or(otherwise));
}

bool HasTypedAnswers(std::string_view bytes) {
  const auto read = ReadCsv(bytes);
  const auto *csv = std::get_if<CsvText>(&read);
  if (!csv) return true;  // not ours to judge, so not ours to overwrite
  // The rows after the header, or after the first row where there is none.
  const auto header = std::find_if(csv->rows.begin(), csv->rows.end(), IsHeader);
  const auto first = header == csv->rows.end() ? csv->rows.begin() : header;
  // The bool adds 1 to step over the header or first row, and 0 when there are no rows. The first
  // cell is left out because a template has its sheet numbers filled in already.
  return std::any_of(first + (first != csv->rows.end()), csv->rows.end(), [](const CsvRow &row) {
    return !std::all_of(row.fields.begin() + 1, row.fields.end(), IsBlank);
  });
}

// Names do not count here, unlike in HasTypedAnswers: a file with names alone has nothing to mark.
bool HoldsAnswers(const AnswersFile &answers) {
  const auto typed = [](const std::vector<std::string> &cells) {
    return !std::all_of(cells.begin(), cells.end(), IsBlank);
  };
  return std::any_of(answers.rows.begin(), answers.rows.end(),
                     [&](const AnswerRow &row) { return typed(row.x) || typed(row.y); });
}

Message NoSetCodeMessage(std::string_view file, const SetOptions &options) {
  return Say("%1 names no set code: it was marked as set %2.", std::string(file),
             SetCodeText(options));
}

Message ReportNoSetCodeMessage(const SetOptions &options) {
  // TRANSLATORS: under the report's title, where the answers file did not say which set
  // its answers are of; %1 is the set code it was marked as.
  return Say("The answers file names no set code: it was marked as set %1.", SetCodeText(options));
}

}  // namespace vorlane::sheets

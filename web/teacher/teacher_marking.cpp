// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's marking, in WebAssembly: a set's answers template, an answers file
// read and marked as `vorlane-sheets --mark` marks it, its report laid out page by page
// for the PDF writer and its CSV, and one typed answer judged; with the files' names the
// desktop program gives them and the paper its regions use.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answers_file.h"
#include "class_set.h"
#include "document_titles.h"
#include "exercise.h"
#include "file_names.h"
#include "marking.h"
#include "page_json.h"
#include "report_layout.h"
#include "set_options.h"
#include "sheet_paper.h"
#include "slip.h"

using namespace vorlane::sheets;

namespace {

// The regions whose C library's paper is US Letter, 216 mm wide: those the desktop
// program finds Letter in on Linux.
constexpr std::string_view kLetterRegions[] = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                               "NI", "PA", "PH", "PR", "SV", "US", "VE"};

std::optional<ClassSet> markedSet;
std::optional<ClassMarks> marks;
std::vector<std::string> reportPages;
std::string answer;
std::string bytes;

const char *Answer(std::string json) {
  answer = std::move(json);
  return answer.c_str();
}

const char *Refusal(const std::string &message) {
  return Answer("{\"error\":" + JsonString(message) + "}");
}

std::optional<std::string> Typed(const char *text) {
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

// The set a code makes, on the paper given or the local one; kept while they stay the same.
std::variant<const ClassSet *, std::string> SetOf(const char *code, const char *paper,
                                                  int letterIsLocal) {
  const TypedOptions typed{std::nullopt, std::nullopt, Typed(paper), std::nullopt, Typed(code)};
  auto read = ReadSetOptions(typed, letterIsLocal ? Paper::Letter : Paper::A4, 0);
  if (const auto *message = std::get_if<std::string>(&read)) return *message;
  const SetOptions options = std::get<SetOptions>(read);
  if (!markedSet || markedSet->options.seed != options.seed ||
      markedSet->options.pupils != options.pupils ||
      markedSet->options.exercises != options.exercises ||
      markedSet->options.paper != options.paper)
    markedSet = MakeClassSet(options);
  return &*markedSet;
}

std::string Counts(const auto &counts) {
  std::string list;
  for (const int count : counts) list += (list.empty() ? "" : ",") + std::to_string(count);
  return "[" + list + "]";
}

std::string SlipNames() {
  std::string list;
  for (const Slip slip : kSlips) list += (list.empty() ? "" : ",") + JsonString(SlipName(slip));
  return "[" + list + "]";
}

}  // namespace

extern "C" {

// 1 when a region (as "US" or "fr-CA") prints on US Letter.
int vorlane_sheets_letter_region(const char *region) {
  return std::find(std::begin(kLetterRegions), std::end(kLetterRegions),
                   std::string_view(region)) != std::end(kLetterRegions);
}

// The names of a set's and a report's files for the sheets' or answers' file given, or
// the desktop's own when `given` is empty: {sheets, key, answers, reportPdf, reportCsv}.
const char *vorlane_sheets_file_names(const char *given) {
  const std::string sheets = *given ? given : kSheetsFileName;
  const std::string stem = ReportStemFor(sheets);
  return Answer("{\"sheets\":" + JsonString(sheets) + ",\"key\":" + JsonString(KeyPathFor(sheets)) +
                ",\"answers\":" + JsonString(AnswersPathFor(sheets)) +
                ",\"reportPdf\":" + JsonString(ReportPdfPath(stem)) +
                ",\"reportCsv\":" + JsonString(ReportCsvPath(stem)) + "}");
}

// The bytes that the last call giving a file left: a pointer, and their count.
const char *vorlane_sheets_bytes() {
  return bytes.data();
}
int vorlane_sheets_bytes_size() {
  return static_cast<int>(bytes.size());
}

// The pupils and exercises of the set a code makes, and the pages of a sheet in a layout:
// {pupils, exercises, pagesPerSheet}, or {"error"}.
const char *vorlane_sheets_counts(const char *code, const char *layout) {
  const TypedOptions typed{std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, Typed(code),  Typed(layout)};
  auto read = ReadSetOptions(typed, Paper::A4, 0);
  if (const auto *message = std::get_if<std::string>(&read)) return Refusal(*message);
  const SetOptions &options = std::get<SetOptions>(read);
  return Answer("{\"pupils\":" + std::to_string(options.pupils) +
                ",\"exercises\":" + std::to_string(options.exercises) +
                ",\"pagesPerSheet\":" + std::to_string(PagesPerSheet(options)) + "}");
}

// The answers template of the set a code makes into the bytes; 1, or 0 with no such set.
int vorlane_sheets_template(const char *code) {
  auto set = SetOf(code, nullptr, 0);
  if (std::holds_alternative<std::string>(set)) return 0;
  bytes = AnswersTemplate(std::get<const ClassSet *>(set)->options);
  return 1;
}

// The typed table as an answers file into the bytes: `typed` holds a row a line, each
// "sheet\texercise\tx\ty"; a row of a sheet or exercise that the set has not is left out,
// and a later answer to the same exercise replaces an earlier. 1, or 0 with no such set.
int vorlane_sheets_typed_file(const char *code, const char *typed) {
  auto set = SetOf(code, nullptr, 0);
  if (std::holds_alternative<std::string>(set)) return 0;
  const SetOptions &options = std::get<const ClassSet *>(set)->options;
  const auto exercises = static_cast<std::size_t>(options.exercises);
  AnswersFile file;
  for (int sheet = 1; sheet <= options.pupils; ++sheet)
    file.rows.push_back(
        {0, sheet, "", std::vector<std::string>(exercises), std::vector<std::string>(exercises)});
  std::string_view rest(typed);
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    std::vector<std::string> cells;
    for (std::size_t at = 0; at <= line.size();) {
      const std::size_t end = std::min(line.find('\t', at), line.size());
      cells.emplace_back(line.substr(at, end - at));
      at = end + 1;
    }
    cells.resize(4);
    const int sheet = std::atoi(cells[0].c_str());
    const int exercise = std::atoi(cells[1].c_str());
    if (sheet < 1 || sheet > options.pupils || exercise < 1 || exercise > options.exercises)
      continue;
    AnswerRow &row = file.rows[static_cast<std::size_t>(sheet - 1)];
    row.x[static_cast<std::size_t>(exercise - 1)] = cells[2];
    row.y[static_cast<std::size_t>(exercise - 1)] = cells[3];
  }
  bytes = AnswersText(file, options.exercises);
  return 1;
}

// Reads the answers file's bytes (named `name`) for the set the code makes and marks it:
// {"error"} as the desktop program says it, naming the file, or the marks in sum, with
// the report's CSV in the bytes and its title.
const char *vorlane_sheets_mark(const char *code, const char *paper, int letterIsLocal,
                                const char *name, const char *file, int size,
                                const char *separator) {
  marks.reset();
  auto set = SetOf(code, paper, letterIsLocal);
  if (const auto *message = std::get_if<std::string>(&set)) return Refusal(*message);
  const ClassSet &marked = *std::get<const ClassSet *>(set);
  auto read = ReadAnswers(std::string_view(file, static_cast<std::size_t>(size)), marked.options);
  if (const auto *fault = std::get_if<CsvFault>(&read))
    return Refusal(std::string(name) + ", " + FaultText(*fault, marked.options.exercises));
  const AnswersFile &answers = std::get<AnswersFile>(read);
  marks = MarkClass(marked, answers, separator);
  bytes = ReportCsv(*marks, answers.delimiter);
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : marks->sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  return Answer("{\"sheets\":" + std::to_string(marks->sheets.size()) +
                ",\"right\":" + std::to_string(right) + ",\"done\":" + std::to_string(done) +
                ",\"slips\":" + SlipNames() + ",\"slipCounts\":" + Counts(marks->slipCounts) +
                ",\"bandEdges\":" + Counts(kMissBandEdges) +
                ",\"bands\":" + Counts(MissBands(*marks)) +
                ",\"title\":" + JsonString(ReportTitleText(marked.options)) + "}");
}

// Lays out the last marks' report; gives how many pages, or -1 with none or no font.
int vorlane_sheets_report_lay_out(const char *separator) {
  reportPages.clear();
  if (!marks) return -1;
  try {
    LayOutClassReport(*markedSet, *marks, separator,
                      [](const Page &page) { reportPages.push_back(PageJson(page)); });
  } catch (const std::exception &) {
    reportPages.clear();
    return -1;
  }
  return static_cast<int>(reportPages.size());
}

// A page of the report laid out last, counted from 0; empty past the end.
const char *vorlane_sheets_report_page(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= reportPages.size()) return "";
  return reportPages[static_cast<std::size_t>(index)].c_str();
}

// One typed answer judged as the report judges it: {verdict, slip}, or {"error"} for a
// sheet or exercise that the set has not.
const char *vorlane_sheets_judge(const char *code, int sheet, int exercise, const char *x,
                                 const char *y, const char *separator) {
  auto set = SetOf(code, nullptr, 0);
  if (const auto *message = std::get_if<std::string>(&set)) return Refusal(*message);
  const ClassSet &marked = *std::get<const ClassSet *>(set);
  if (sheet < 1 || sheet > marked.options.pupils) return Refusal("sheet");
  if (exercise < 1 || exercise > marked.options.exercises) return Refusal("exercise");
  const SheetExercise &shown = marked.sheets[static_cast<std::size_t>(sheet - 1)]
                                   .exercises[static_cast<std::size_t>(exercise - 1)];
  const MarkedAnswer judged = MarkAnswer(shown, exercise, x, y, separator);
  return Answer("{\"verdict\":" + JsonString(judged.verdict) +
                ",\"slip\":" + JsonString(SlipName(judged.slip)) + "}");
}
}

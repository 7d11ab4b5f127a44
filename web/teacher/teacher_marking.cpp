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
#include "answers_to_mark.h"
#include "class_set.h"
#include "csv_text.h"
#include "document_titles.h"
#include "exercise.h"
#include "fallback_fonts.h"
#include "file_names.h"
#include "given_text.h"
#include "markbook.h"
#include "marking.h"
#include "page_json.h"
#include "report_layout.h"
#include "set_options.h"
#include "sheet_paper.h"
#include "slip.h"
#include "teacher_language.h"
#include "text_measure.h"
#include "utf8_characters.h"

using namespace vorlane::sheets;

namespace {

// The regions whose C library's paper is US Letter, 216 mm wide: those the desktop
// program finds Letter in on Linux.
constexpr std::string_view kLetterRegions[] = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                               "NI", "PA", "PH", "PR", "SV", "US", "VE"};

std::optional<ClassSet> markedSet;
// The set the last marks are of, in the language of their report.
std::optional<ClassSet> reportedSet;
std::optional<ClassMarks> marks;
char markedDelimiter = ',';
std::vector<std::string> reportPages;
std::string answer;
std::string bytes;

const char *Answer(std::string json) {
  answer = std::move(json);
  return answer.c_str();
}

const char *Refusal(const Message &message) {
  return Answer("{\"error\":" + JsonString(PageText(message)) + "}");
}

// The set a code makes, on the paper given or the local one, in the language given or
// English; kept while they stay the same.
std::variant<const ClassSet *, Message> SetOf(std::optional<std::string> code,
                                              std::optional<std::string> paper, int letterIsLocal,
                                              std::optional<std::string> language = std::nullopt) {
  const TypedOptions typed{std::nullopt,    std::nullopt, std::move(paper),   std::nullopt,
                           std::move(code), std::nullopt, std::move(language)};
  auto read = ReadSetOptions(typed, letterIsLocal ? Paper::Letter : Paper::A4, 0);
  if (const auto *message = std::get_if<Message>(&read)) return *message;
  const SetOptions options = std::get<SetOptions>(read);
  if (!markedSet || markedSet->options.seed != options.seed ||
      markedSet->options.pupils != options.pupils ||
      markedSet->options.exercises != options.exercises ||
      markedSet->options.paper != options.paper || markedSet->options.language != options.language)
    markedSet = MakeClassSet(options);
  return &*markedSet;
}

std::string Counts(const auto &counts) {
  std::string list;
  for (const int count : counts) list += (list.empty() ? "" : ",") + std::to_string(count);
  return "[" + list + "]";
}

// A sheet's typed cells, the name first, then X and Y of each exercise in turn.
AnswerRow TypedRow(int sheet, const std::vector<std::string> &cells, int exercises) {
  const auto Cell = [&cells](std::size_t at) { return at < cells.size() ? cells[at] : ""; };
  AnswerRow row{0, sheet, Cell(0), {}, {}};
  for (std::size_t i = 0; i < static_cast<std::size_t>(exercises); ++i) {
    row.x.push_back(Cell(1 + 2 * i));
    row.y.push_back(Cell(2 + 2 * i));
  }
  return row;
}

// The colours of the desktop's marking table, by name: right, a near slip, off, or no number.
// The class of the answer's cells in the page's style sheet.
std::string ShadeName(Slip slip) {
  switch (ShadeOf(slip)) {
    case Shade::Right:
      return "right";
    case Shade::Near:
      return "near";
    case Shade::Off:
      return "off";
    case Shade::NotANumber:
      return "unreadable";
    case Shade::None:
      break;
  }
  return "";
}

// The slips the report's chart counts, and their counts.
std::string SlipNames() {
  std::string list;
  for (const Slip slip : kChartedSlips)
    list += (list.empty() ? "" : ",") + JsonString(SlipName(slip));
  return "[" + list + "]";
}

std::string SlipCounts(const ClassMarks &marks) {
  std::string list;
  for (const Slip slip : kChartedSlips)
    list += (list.empty() ? "" : ",") +
            std::to_string(marks.slipCounts[static_cast<std::size_t>(slip)]);
  return "[" + list + "]";
}

// The same slips in the page's language.
std::string SlipLabels() {
  std::string list;
  for (const Slip slip : kChartedSlips)
    list += (list.empty() ? "" : ",") + JsonString(PageText(SlipLabel(slip)));
  return "[" + list + "]";
}

}  // namespace

extern "C" {

// Every text comes as a pointer to its UTF-8 bytes and their count; an option not given has
// a count below zero.

// 1 when a region (as "US" or "fr-CA") prints on US Letter.
int vorlane_sheets_letter_region(const char *region, int regionSize) {
  return std::find(std::begin(kLetterRegions), std::end(kLetterRegions),
                   GivenText(region, regionSize)) != std::end(kLetterRegions);
}

// The names of a set's and a report's files for the sheets' or answers' file given, or
// the desktop's own when `given` is empty: {sheets, key, answers, reportPdf, reportCsv,
// markbook}.
const char *vorlane_sheets_file_names(const char *given, int givenSize) {
  const std::string_view name = GivenText(given, givenSize);
  const std::string sheets = name.empty() ? std::string(kSheetsFileName) : std::string(name);
  const std::string stem = ReportStemFor(sheets);
  return Answer("{\"sheets\":" + JsonString(sheets) + ",\"key\":" + JsonString(KeyPathFor(sheets)) +
                ",\"answers\":" + JsonString(AnswersPathFor(sheets)) +
                ",\"reportPdf\":" + JsonString(ReportPdfPath(stem)) +
                ",\"reportCsv\":" + JsonString(ReportCsvPath(stem)) +
                ",\"markbook\":" + JsonString(MarkbookCsvPath(stem)) + "}");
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
const char *vorlane_sheets_counts(const char *code, int codeSize, const char *layout,
                                  int layoutSize) {
  const TypedOptions typed{std::nullopt,
                           std::nullopt,
                           std::nullopt,
                           std::nullopt,
                           GivenOption(code, codeSize),
                           GivenOption(layout, layoutSize)};
  auto read = ReadSetOptions(typed, Paper::A4, 0);
  if (const auto *message = std::get_if<Message>(&read)) return Refusal(*message);
  const SetOptions &options = std::get<SetOptions>(read);
  return Answer("{\"pupils\":" + std::to_string(options.pupils) +
                ",\"exercises\":" + std::to_string(options.exercises) +
                ",\"pagesPerSheet\":" + std::to_string(PagesPerSheet(options)) + "}");
}

// The answers template of the set a code makes in a language (English where none is given)
// into the bytes; 1, or 0 with no such set.
int vorlane_sheets_template(const char *code, int codeSize, const char *language,
                            int languageSize) {
  auto set =
      SetOf(GivenOption(code, codeSize), std::nullopt, 0, GivenOption(language, languageSize));
  if (std::holds_alternative<Message>(set)) return 0;
  bytes = AnswersTemplate(std::get<const ClassSet *>(set)->options);
  return 1;
}

// The typed table as an answers file into the bytes, as the desktop's "Save answers…"
// writes it: `typed` holds a line per sheet in order, each "name\tx1\ty1\t…"; cells past
// the set's are left out; its set line names the language given. 1, or 0 with no such set.
int vorlane_sheets_typed_file(const char *code, int codeSize, const char *typed, int typedSize,
                              const char *separator, int separatorSize, const char *language,
                              int languageSize) {
  auto set =
      SetOf(GivenOption(code, codeSize), std::nullopt, 0, GivenOption(language, languageSize));
  if (std::holds_alternative<Message>(set)) return 0;
  const SetOptions &options = std::get<const ClassSet *>(set)->options;
  const std::vector<std::vector<std::string>> lines = ReadPastedCells(GivenText(typed, typedSize));
  AnswersFile file{GivenText(separator, separatorSize) == "," ? ';' : ',', {}};
  for (int sheet = 1; sheet <= options.pupils; ++sheet) {
    const auto at = static_cast<std::size_t>(sheet - 1);
    file.rows.push_back(TypedRow(sheet, at < lines.size() ? lines[at] : std::vector<std::string>{},
                                 options.exercises));
  }
  bytes = AnswersText(file, options);
  return 1;
}

// Text copied from a spreadsheet as rows of cells, as the desktop's table pastes it:
// [["Ann","3","4"],…].
const char *vorlane_sheets_pasted(const char *text, int textSize) {
  std::string rows;
  for (const auto &cells : ReadPastedCells(GivenText(text, textSize))) {
    std::string row;
    for (const std::string &cell : cells) row += (row.empty() ? "" : ",") + JsonString(cell);
    rows += (rows.empty() ? "[" : ",[") + row + "]";
  }
  return Answer("[" + rows + "]");
}

// Reads the answers file's bytes (named `name`) for the set the code makes and marks it:
// {"error"} as the desktop program says it, naming the file, or the marks in sum, with
// the report's CSV in the bytes and its title, and the desktop's warnings of how the file
// was read. The report is in the language given, as the command line's --language, else in
// the one the file names, else in the page's.
const char *vorlane_sheets_mark(const char *code, int codeSize, const char *paper, int paperSize,
                                int letterIsLocal, const char *name, int nameSize, const char *file,
                                int fileSize, const char *separator, int separatorSize,
                                const char *language, int languageSize) {
  marks.reset();
  reportedSet.reset();
  const std::optional<std::string> asked = GivenOption(language, languageSize);
  auto set =
      SetOf(GivenOption(code, codeSize), GivenOption(paper, paperSize), letterIsLocal, asked);
  if (const auto *message = std::get_if<Message>(&set)) return Refusal(*message);
  auto read = ReadAnswersToMark(GivenText(file, fileSize), std::string(GivenText(name, nameSize)),
                                std::get<const ClassSet *>(set)->options);
  if (const auto *refusal = std::get_if<Message>(&read)) return Refusal(*refusal);
  const AnswersToMark &answers = std::get<AnswersToMark>(read);
  set = SetOf(GivenOption(code, codeSize), GivenOption(paper, paperSize), letterIsLocal,
              MarkingLanguage(asked, answers.answers, PageLanguage()));
  if (const auto *message = std::get_if<Message>(&set)) return Refusal(*message);
  const ClassSet &marked = *std::get<const ClassSet *>(set);
  reportedSet = marked;
  marks = MarkClass(marked, answers.answers, GivenText(separator, separatorSize));
  markedDelimiter = answers.answers.delimiter;
  bytes = ReportCsv(*marks, answers.answers.delimiter);
  std::string warnings;
  for (const Message &warning : answers.warnings)
    warnings += (warnings.empty() ? "" : ",") + JsonString(PageText(warning));
  return Answer("{\"sum\":" + JsonString(PageText(MarkedText(*marks))) + ",\"warnings\":[" +
                warnings + "],\"slips\":" + SlipNames() + ",\"slipLabels\":" + SlipLabels() +
                ",\"slipCounts\":" + SlipCounts(*marks) + ",\"bandEdges\":" +
                Counts(kMissBandEdges) + ",\"bands\":" + Counts(MissBands(*marks)) +
                ",\"title\":" + JsonString(ReportTitleText(marked.options)) + "}");
}

// The last marks' markbook CSV into the bytes, as the desktop writes it beside the report;
// 1, or 0 with nothing marked.
int vorlane_sheets_markbook() {
  if (!marks) return 0;
  bytes = MarkbookCsv(*marks, markedDelimiter);
  return 1;
}

// 1 when a name or answer of the last marks has a letter that no font given to the module
// has, which the page then fetches a font for.
int vorlane_sheets_report_lacks_letters() {
  if (!marks) return 0;
  const auto lacks = [](const std::string &text) {
    for (std::size_t at = 0; at < text.size();)
      if (FaceNumberOf(NextCharacter(text, at), false) == kNoFace) return true;
    return false;
  };
  for (const MarkedSheet &sheet : marks->sheets) {
    if (lacks(sheet.name)) return 1;
    for (const MarkedAnswer &answer : sheet.answers)
      if (lacks(answer.x) || lacks(answer.y)) return 1;
  }
  return 0;
}

// A font's bytes for the letters Liberation Sans lacks, which the JavaScript copied into the
// module's memory; gives its number for the pages' texts, or 0 when they are not a font.
int vorlane_sheets_fallback_font(const char *font, int size) {
  return GiveFallbackFace(std::string_view(font, static_cast<std::size_t>(size)));
}

// Lays out the last marks' report; gives how many pages, or -1 with none or no font.
int vorlane_sheets_report_lay_out(const char *separator, int separatorSize) {
  reportPages.clear();
  if (!marks) return -1;
  try {
    LayOutClassReport(*reportedSet, *marks, GivenText(separator, separatorSize),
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

// A typed sheet's row ("name\tx1\ty1\t…") judged as the report judges it:
// {right, done, answers: [{verdict, slip, shade, distance}]} a exercise, the shade naming
// the colour the desktop's table gives its cells; or {"error"} for a sheet the set has not.
const char *vorlane_sheets_judge_row(const char *code, int codeSize, int sheet, const char *typed,
                                     int typedSize, const char *given, int givenSize) {
  const std::string_view separator = GivenText(given, givenSize);
  auto set = SetOf(GivenOption(code, codeSize), std::nullopt, 0);
  if (const auto *message = std::get_if<Message>(&set)) return Refusal(*message);
  const ClassSet &marked = *std::get<const ClassSet *>(set);
  if (sheet < 1 || sheet > marked.options.pupils)
    return Refusal(vorlane::catalogue::Plain("sheet"));
  const auto lines = ReadPastedCells(GivenText(typed, typedSize));
  const AnswerRow row = TypedRow(sheet, lines.empty() ? std::vector<std::string>{} : lines.front(),
                                 marked.options.exercises);
  const MarkedSheet judged =
      MarkSheet(marked.sheets[static_cast<std::size_t>(sheet - 1)], row, separator);
  std::string list;
  for (const MarkedAnswer &answer : judged.answers)
    list += (list.empty() ? "" : ",") + std::string("{\"verdict\":") + JsonString(answer.verdict) +
            ",\"slip\":" + JsonString(SlipName(answer.slip)) +
            ",\"shade\":" + JsonString(ShadeName(answer.slip)) + ",\"distance\":" +
            JsonString(answer.distance ? DistanceText(*answer.distance, separator) : "") + "}";
  return Answer("{\"right\":" + std::to_string(judged.right) +
                ",\"done\":" + std::to_string(judged.done) + ",\"answers\":[" + list + "]}");
}
}

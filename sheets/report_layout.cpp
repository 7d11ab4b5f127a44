// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_layout.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "exercise.h"
#include "markbook.h"
#include "number_text.h"
#include "report_texts.h"
#include "sheet_paper.h"
#include "text_measure.h"
#include "trimmed.h"

namespace vorlane::sheets {

namespace {

using Align = PageDrawing::Align;

constexpr double kMargin = 15;
constexpr double kTop = 18;
constexpr double kFooter = 14;
constexpr std::uint8_t kBarGrey = 0x44;
constexpr std::uint8_t kRuleGrey = 0x99;
constexpr std::uint8_t kStripeGrey = 236;
constexpr double kColumnChartHeight = 56;
constexpr double kAnswerRow = 4.6;
// Where each column of a pupil's table starts, from the left margin.
constexpr double kAnswerColumns[] = {0, 16, 36, 78, 150};
// A line of 9-point text, and where its baseline lies in it.
constexpr double kPoints = 9;
constexpr double kLine = 4.2;
constexpr double kBaseline = 3.1;
// The pupils' tables, from the left margin: the name's column, and the right edges of the
// numbers' columns, then where the flag starts.
constexpr double kNameX = 12;
constexpr double kNameWidth = 100;
constexpr double kRightEdge = 128;
constexpr double kDoneEdge = 142;
constexpr double kPercentEdge = 160;
constexpr double kFlagX = 164;
// How many lines of a name a feedback slip shows.
constexpr std::size_t kSlipNameLines = 3;

// Lays the report down the pages, starting a new page where the next block would not fit.
class Flow {
 public:
  Flow(PageSize size, const PageSink &sink) : page_(size.widthMm, size.heightMm), sink_(sink) {
    Footer();
  }

  PageDrawing &page() { return page_; }
  double left() const { return kMargin; }
  double right() const { return page_.widthMm() - kMargin; }
  double bottom() const { return page_.heightMm() - kFooter; }
  double y = kTop;
  // Called at the top of each new page, for a table to repeat its header there.
  std::function<void()> onNewPage;

  // A block taller than a page starts a page of its own and runs on to the next.
  void Need(double height) {
    if (y + height > bottom() && y > kTop) NewPage();
  }
  void NewPage() {
    sink_(page_.page());
    page_.Clear();
    ++pageNumber_;
    Footer();
    y = kTop;
    if (onNewPage) onNewPage();
  }
  void Finish() { sink_(page_.page()); }

  // Lines of text one under another at x, each on the page where it fits.
  void Lines(double x, const std::vector<std::string> &lines, double points = kPoints,
             bool bold = false, double height = kLine) {
    for (const std::string &line : lines) {
      Need(height);
      if (!line.empty()) page_.Text(x, y + height - (kLine - kBaseline), line, points, bold);
      y += height;
    }
  }

  // Kept on one page with the first `keepWith` millimetres of what follows it.
  void Heading(std::string text, double keepWith = 12) {
    Need(12 + keepWith);
    y += 5;
    page_.Text(left(), y, std::move(text), 11.5, true);
    y += 2;
    page_.Line(left(), y, right(), y, 0.3);
    y += 5;
  }

 private:
  void Footer() {
    page_.Text(page_.widthMm() - kMargin, page_.heightMm() - 8,
               "Page " + std::to_string(pageNumber_), 8, false, Align::Right);
  }

  PageDrawing page_;
  const PageSink &sink_;
  int pageNumber_ = 1;
};

std::string Percent(int percent) {
  return std::to_string(percent) + "%";
}

// The sheets that came back with answers, by sheet number.
std::vector<const MarkedSheet *> AnsweredBySheet(const ClassMarks &marks) {
  std::vector<const MarkedSheet *> sheets;
  for (const MarkedSheet &sheet : marks.sheets)
    if (!HasNoAnswers(sheet)) sheets.push_back(&sheet);
  std::stable_sort(sheets.begin(), sheets.end(),
                   [](const MarkedSheet *a, const MarkedSheet *b) { return a->sheet < b->sheet; });
  return sheets;
}

struct Bar {
  std::string label;
  int value = 0;
  std::string valueText;
};

int Most(const std::vector<Bar> &bars) {
  return std::max(1, std::max_element(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) {
                       return a.value < b.value;
                     })->value);
}

constexpr double kBarRow = 5.5;
constexpr double kValueWidth = 34;

// Bars drawn across the page, one under another, `most` filling the room.
void HorizontalBars(Flow &flow, const std::vector<Bar> &bars, double labelWidth, int most) {
  const double barLeft = flow.left() + labelWidth;
  const double room = flow.right() - kValueWidth - barLeft;
  for (const Bar &bar : bars) {
    flow.Need(kBarRow);
    flow.page().Text(flow.left(), flow.y + 3.8, bar.label, kPoints);
    const double length = room * bar.value / most;
    if (bar.value > 0)
      flow.page().Rectangle(barLeft, flow.y + 0.8, length, kBarRow - 1.8, kBarGrey);
    flow.page().Text(barLeft + length + 2, flow.y + 3.8, bar.valueText, kPoints);
    flow.y += kBarRow;
  }
  flow.y += 2;
}

// The scale under bars of percentages: 0, 50 and 100%, each with a tick.
void PercentScale(Flow &flow, double labelWidth) {
  const double barLeft = flow.left() + labelWidth;
  const double room = flow.right() - kValueWidth - barLeft;
  flow.Need(7);
  const double top = flow.y - 1;
  flow.page().Line(barLeft, top, barLeft + room, top, 0.2, kRuleGrey);
  for (const int percent : {0, 50, 100}) {
    const double x = barLeft + room * percent / 100;
    flow.page().Line(x, top, x, top + 1.2, 0.2, kRuleGrey);
    flow.page().Text(x, top + 4.2, Percent(percent), 8, false, Align::Centre);
  }
  flow.y = top + 7;
}

// Columns standing on a base line, each with its count above and its label below.
void VerticalBars(Flow &flow, const std::vector<Bar> &bars) {
  constexpr double kHeight = kColumnChartHeight - 16;
  flow.Need(kColumnChartHeight);
  const int most = Most(bars);
  const double width = (flow.right() - flow.left()) / static_cast<double>(bars.size());
  const double base = flow.y + 6 + kHeight;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double x = flow.left() + width * static_cast<double>(i);
    const double height = kHeight * bars[i].value / most;
    if (bars[i].value > 0)
      flow.page().Rectangle(x + width * 0.2, base - height, width * 0.6, height, kBarGrey);
    flow.page().Text(x + width / 2, base - height - 1.5, bars[i].valueText, kPoints, false,
                     Align::Centre);
    flow.page().Text(x + width / 2, base + 5, bars[i].label, kPoints, false, Align::Centre);
  }
  flow.page().Line(flow.left(), base, flow.right(), base, 0.3);
  flow.y = base + 10;
}

void PaintTitle(Flow &flow, const ClassSet &set, const ClassMarks &marks) {
  const SetOptions &options = set.options;
  flow.page().Text(flow.left(), flow.y, "Class report: Vorlane class sheets", 15, true);
  flow.y += 7;
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : marks.sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  flow.page().Text(flow.left(), flow.y,
                   "Set code " + SetCodeText(options) + ", " + std::to_string(options.pupils) +
                       " pupils, " + std::to_string(options.exercises) + " exercises a sheet. " +
                       std::to_string(marks.sheets.size()) +
                       " sheets marked: " + std::to_string(right) + " answers right of " +
                       std::to_string(done) + " done.",
                   9.5);
  flow.y += 3;
}

// Where the answers file named no set, the set it was marked as, for the teacher to check.
void PaintWarning(Flow &flow, const ClassMarks &marks) {
  if (marks.warning.empty()) return;
  flow.y += 5;
  flow.page().Text(flow.left(), flow.y, marks.warning, 9.5, true);
  flow.y += 1;
}

void PaintPupilsHeader(Flow &flow) {
  const double x = flow.left();
  const double baseline = flow.y + 3.5;
  flow.page().Text(x + 1, baseline, "Sheet", 8, true);
  flow.page().Text(x + kNameX, baseline, "Name", 8, true);
  flow.page().Text(x + kRightEdge, baseline, "Right", 8, true, Align::Right);
  flow.page().Text(x + kDoneEdge, baseline, "Done", 8, true, Align::Right);
  flow.page().Text(x + kPercentEdge, baseline, "Percent", 8, true, Align::Right);
  flow.y += 5;
}

// A pupil's line, the name wrapped onto more lines below it where it is long.
void PaintPupilRow(Flow &flow, const MarkedSheet &sheet, int exercises, bool striped) {
  const std::vector<std::string> lines = Wrapped(sheet.name, kPoints, kNameWidth);
  flow.Need(kLine * static_cast<double>(std::min<std::size_t>(lines.size(), 3)));
  const double x = flow.left();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    flow.Need(kLine);
    if (striped) flow.page().Rectangle(x, flow.y, flow.right() - x, kLine, kStripeGrey);
    const double baseline = flow.y + kBaseline;
    if (i == 0) {
      const bool underHalf = UnderHalfRight(sheet.right, exercises);
      flow.page().Text(x + 1, baseline, std::to_string(sheet.sheet), kPoints);
      flow.page().Text(x + kRightEdge, baseline, std::to_string(sheet.right), kPoints, true,
                       Align::Right);
      flow.page().Text(x + kDoneEdge, baseline, std::to_string(sheet.done), kPoints, false,
                       Align::Right);
      flow.page().Text(x + kPercentEdge, baseline, Percent(PercentRight(sheet.right, exercises)),
                       kPoints, underHalf, Align::Right);
      if (underHalf) flow.page().Text(x + kFlagX, baseline, "under half", kPoints, true);
    }
    if (!lines[i].empty()) flow.page().Text(x + kNameX, baseline, lines[i], kPoints);
    flow.y += kLine;
  }
}

// One line a pupil, the table's header again on each page it runs on to.
void PaintPupils(Flow &flow, std::string heading, const std::vector<const MarkedSheet *> &sheets,
                 int exercises) {
  if (sheets.empty()) return;
  flow.Heading(std::move(heading), 5 + 2 * kLine);
  PaintPupilsHeader(flow);
  flow.onNewPage = [&flow] { PaintPupilsHeader(flow); };
  for (std::size_t i = 0; i < sheets.size(); ++i)
    PaintPupilRow(flow, *sheets[i], exercises, i % 2 == 1);
  flow.onNewPage = nullptr;
  flow.y += 2;
}

// Texts side by side in columns, row by row, each wrapped within its column.
void PaintAcross(Flow &flow, const std::vector<std::string> &texts, std::size_t columns) {
  const double width = (flow.right() - flow.left()) / static_cast<double>(columns);
  for (std::size_t first = 0; first < texts.size(); first += columns) {
    std::vector<std::vector<std::string>> cells;
    std::size_t lines = 0;
    for (std::size_t i = first; i < std::min(texts.size(), first + columns); ++i) {
      cells.push_back(Wrapped(texts[i], kPoints, width - 3));
      lines = std::max(lines, cells.back().size());
    }
    for (std::size_t line = 0; line < lines; ++line) {
      flow.Need(kLine);
      for (std::size_t c = 0; c < cells.size(); ++c)
        if (line < cells[c].size() && !cells[c][line].empty())
          flow.page().Text(flow.left() + width * static_cast<double>(c), flow.y + kBaseline,
                           cells[c][line], kPoints);
      flow.y += kLine;
    }
  }
  flow.y += 2;
}

// The set's sheets that are not in the answers file, or are there with nothing typed.
void PaintNoAnswers(Flow &flow, const ClassSet &set, const ClassMarks &marks) {
  std::vector<const MarkedSheet *> rows(set.sheets.size() + 1);
  for (const MarkedSheet &sheet : marks.sheets)
    rows[static_cast<std::size_t>(sheet.sheet)] = &sheet;
  std::vector<std::string> absent;
  for (std::size_t sheet = 1; sheet < rows.size(); ++sheet) {
    if (rows[sheet] && !HasNoAnswers(*rows[sheet])) continue;
    const std::string name = rows[sheet] ? std::string(Trimmed(rows[sheet]->name)) : "";
    absent.push_back("Sheet " + std::to_string(sheet) + (name.empty() ? "" : ", " + name) +
                     ": no answers");
  }
  if (absent.empty()) return;
  flow.Heading("Sheets with no answers", kLine);
  PaintAcross(flow, absent, 3);
}

void PaintRightPerExercise(Flow &flow, const ClassMarks &marks) {
  flow.Heading("Right per exercise");
  std::vector<Bar> bars;
  for (int i = 0; i < marks.exercises; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int right = marks.rightPerExercise[at];
    const int answered = marks.answeredPerExercise[at];
    const int percent = PercentRight(right, answered);
    bars.push_back({"Exercise " + std::to_string(i + 1), percent,
                    std::to_string(right) + " of " + std::to_string(answered) + " right" +
                        (answered > 0 ? " (" + Percent(percent) + ")" : "")});
  }
  HorizontalBars(flow, bars, 24, 100);
  PercentScale(flow, 24);
}

void PaintSlips(Flow &flow, const ClassMarks &marks) {
  flow.Heading("Slips: how often each occurred");
  std::vector<Bar> bars;
  for (const Slip slip : kChartedSlips) {
    const int count = marks.slipCounts[static_cast<std::size_t>(slip)];
    bars.push_back({SlipName(slip), count, std::to_string(count)});
  }
  HorizontalBars(flow, bars, 32, Most(bars));
}

void PaintMisses(Flow &flow, const ClassMarks &marks, std::string_view separator) {
  flow.Heading("Answers that missed: how far off (cm)", kColumnChartHeight);
  const auto bands = MissBands(marks);
  const auto edge = [&](double cm) { return FixedText(Real(cm), 0, separator); };
  std::vector<Bar> bars;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    std::string label;
    if (i == 0) {
      label = "up to " + edge(kMissBandEdges[0]);
    } else if (i == bands.size() - 1) {
      label = "over " + edge(kMissBandEdges[i - 1]);
    } else {
      label = edge(kMissBandEdges[i - 1]) + " to " + edge(kMissBandEdges[i]);
    }
    bars.push_back({label, bands[i], std::to_string(bands[i])});
  }
  VerticalBars(flow, bars);
}

// For each slip but a blank, who made it: a group to teach again.
void PaintRegroups(Flow &flow, const std::vector<const MarkedSheet *> &sheets) {
  flow.Heading("Re-teach groups: who made each slip", 2 * kLine);
  bool any = false;
  for (const Slip slip : kChartedSlips) {
    if (slip == Slip::Unanswered) continue;
    std::string names;
    int pupils = 0;
    for (const MarkedSheet *sheet : sheets) {
      const auto times = std::count_if(sheet->answers.begin(), sheet->answers.end(),
                                       [slip](const MarkedAnswer &a) { return a.slip == slip; });
      if (times == 0) continue;
      const std::string name(Trimmed(sheet->name));
      names += (names.empty() ? "" : "; ") +
               (name.empty() ? "sheet " + std::to_string(sheet->sheet)
                             : name + " (sheet " + std::to_string(sheet->sheet) + ")") +
               (times > 1 ? ", " + std::to_string(times) + " times" : "");
      ++pupils;
    }
    if (pupils == 0) continue;
    any = true;
    flow.Need(2 * kLine);
    flow.Lines(flow.left(),
               Wrapped(SlipGroupText(slip) + " (" + SlipName(slip) +
                           "): " + std::to_string(pupils) + (pupils == 1 ? " pupil" : " pupils"),
                       kPoints, flow.right() - flow.left(), true),
               kPoints, true);
    flow.Lines(flow.left() + 4, Wrapped(names, kPoints, flow.right() - flow.left() - 4));
    flow.y += 1.5;
  }
  if (!any) flow.Lines(flow.left(), {"No slips to teach again."});
}

void PaintAnswerRow(Flow &flow, const MarkedAnswer &answer) {
  const auto cell = [&](std::size_t c, std::string_view text, bool bold = false) {
    const double width =
        (c + 1 < std::size(kAnswerColumns) ? kAnswerColumns[c + 1] : flow.right() - flow.left()) -
        kAnswerColumns[c] - 2;
    flow.page().Text(flow.left() + kAnswerColumns[c], flow.y + 3.4, Fitted(text, 8.5, width, bold),
                     8.5, bold);
  };
  cell(0, std::to_string(answer.exercise));
  cell(1, "(" + WholeText(answer.crossPoint.X, ".") + ", " + WholeText(answer.crossPoint.Y, ".") +
              ")");
  if (answer.slip != Slip::Unanswered)
    cell(2, "X " + std::string(Trimmed(answer.x)) + "   Y " + std::string(Trimmed(answer.y)));
  cell(3, answer.verdict);
  cell(4, SlipName(answer.slip), answer.slip != Slip::Right);
}

// The height of one pupil's table of answers under its heading's first line.
double PupilTableHeight(std::size_t answers) {
  return 14 + kAnswerRow * static_cast<double>(answers);
}

void PaintPupilTables(Flow &flow, const ClassMarks &marks) {
  constexpr double kHeadingLine = 5;
  for (const MarkedSheet &sheet : marks.sheets) {
    const std::string name = sheet.name.empty() ? std::string() : ": " + sheet.name;
    const std::vector<std::string> heading = Wrapped("Sheet " + std::to_string(sheet.sheet) + name,
                                                     10.5, flow.right() - flow.left() - 45, true);
    flow.Need(PupilTableHeight(sheet.answers.size()) +
              kHeadingLine * static_cast<double>(std::min<std::size_t>(heading.size(), 4) - 1));
    flow.y += 4;
    flow.page().Text(
        flow.right(), flow.y,
        std::to_string(sheet.right) + " right, " + std::to_string(sheet.done) + " done", 9.5, false,
        Align::Right);
    for (std::size_t i = 0; i < heading.size(); ++i) {
      if (i > 0) {
        flow.Need(kHeadingLine);
        flow.y += kHeadingLine;
      }
      flow.page().Text(flow.left(), flow.y, heading[i], 10.5, true);
    }
    flow.y += 1.5;
    const char *const titles[] = {"Exercise", "Crossing", "Answer", "Verdict", "Slip"};
    flow.Need(3 * kAnswerRow);
    for (std::size_t c = 0; c < std::size(titles); ++c)
      flow.page().Text(flow.left() + kAnswerColumns[c], flow.y + 3.4, titles[c], 8, true);
    flow.y += kAnswerRow;
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleGrey);
    for (const MarkedAnswer &answer : sheet.answers) {
      flow.Need(kAnswerRow);
      PaintAnswerRow(flow, answer);
      flow.y += kAnswerRow;
    }
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleGrey);
    flow.y += 2;
  }
}

// What a feedback slip holds, line by line.
struct FeedbackSlip {
  std::vector<std::string> name;  // bold
  std::string marks;
  std::vector<std::string> lines;
  double Height() const {
    return 4 + 5 * static_cast<double>(name.size()) +
           kLine * static_cast<double>(1 + lines.size()) + 2;
  }
};

FeedbackSlip SlipFor(const MarkedSheet &sheet, int exercises, double width,
                     std::string_view separator) {
  FeedbackSlip slip;
  const std::string name(Trimmed(sheet.name));
  slip.name =
      Wrapped(name.empty() ? "Sheet " + std::to_string(sheet.sheet) : name, 10.5, width, true);
  if (slip.name.size() > kSlipNameLines) {
    slip.name[kSlipNameLines - 1] =
        Fitted(slip.name[kSlipNameLines - 1] + " " + slip.name[kSlipNameLines], 10.5, width, true);
    slip.name.resize(kSlipNameLines);
  }
  slip.marks = "Sheet " + std::to_string(sheet.sheet) + ": " + std::to_string(sheet.right) +
               " right of " + std::to_string(exercises) + " (" +
               Percent(PercentRight(sheet.right, exercises)) + ")";
  for (const MarkedAnswer &answer : sheet.answers) {
    for (std::string &line :
         Wrapped(std::to_string(answer.exercise) + ". " + FeedbackText(answer, separator), kPoints,
                 width))
      slip.lines.push_back(std::move(line));
  }
  return slip;
}

void PaintFeedbackSlip(Flow &flow, const FeedbackSlip &slip, double x, double width,
                       double height) {
  const double top = flow.y;
  for (const auto &[x1, y1, x2, y2] :
       {std::array{x, top, x + width, top}, std::array{x, top + height, x + width, top + height},
        std::array{x, top, x, top + height}, std::array{x + width, top, x + width, top + height}})
    flow.page().Line(x1, y1, x2, y2, 0.2, kRuleGrey);
  double y = top + 4;
  for (const std::string &line : slip.name) {
    y += 5;
    flow.page().Text(x + 3, y - 1, line, 10.5, true);
  }
  y += kLine;
  flow.page().Text(x + 3, y - (kLine - kBaseline), slip.marks, kPoints);
  for (const std::string &line : slip.lines) {
    y += kLine;
    if (!line.empty()) flow.page().Text(x + 3, y - (kLine - kBaseline), line, kPoints);
  }
}

// A slip for each pupil who handed in answers, two across, to cut out and give back.
void PaintFeedbackSlips(Flow &flow, const std::vector<const MarkedSheet *> &sheets, int exercises,
                        std::string_view separator) {
  if (sheets.empty()) return;
  flow.NewPage();
  flow.Heading("Feedback slips, to cut out", 30);
  constexpr double kGap = 4;
  const double width = (flow.right() - flow.left() - kGap) / 2;
  for (std::size_t first = 0; first < sheets.size(); first += 2) {
    std::vector<FeedbackSlip> row;
    double height = 0;
    for (std::size_t i = first; i < std::min(sheets.size(), first + 2); ++i) {
      row.push_back(SlipFor(*sheets[i], exercises, width - 6, separator));
      height = std::max(height, row.back().Height());
    }
    flow.Need(height);
    for (std::size_t i = 0; i < row.size(); ++i)
      PaintFeedbackSlip(flow, row[i], flow.left() + (width + kGap) * static_cast<double>(i), width,
                        height);
    flow.y += height + kGap;
  }
}

}  // namespace

std::array<int, std::size(kMissBandEdges) + 1> MissBands(const ClassMarks &marks) {
  std::array<int, std::size(kMissBandEdges) + 1> bands{};
  for (const MarkedSheet &sheet : marks.sheets) {
    for (const MarkedAnswer &answer : sheet.answers) {
      if (!answer.distance) continue;
      const auto band = std::find_if(std::begin(kMissBandEdges), std::end(kMissBandEdges),
                                     [&](double edge) { return *answer.distance <= edge; });
      ++bands[static_cast<std::size_t>(band - std::begin(kMissBandEdges))];
    }
  }
  return bands;
}

void LayOutClassReport(const ClassSet &set, const ClassMarks &marks, std::string_view separator,
                       const PageSink &sink) {
  Flow flow(ReportPageSize(set.options.paper), sink);
  PaintTitle(flow, set, marks);
  PaintWarning(flow, marks);
  const std::vector<const MarkedSheet *> bySheet = AnsweredBySheet(marks);
  std::vector<const MarkedSheet *> byScore = bySheet;
  std::stable_sort(byScore.begin(), byScore.end(),
                   [](const MarkedSheet *a, const MarkedSheet *b) { return a->right < b->right; });
  PaintPupils(flow, "Pupils by sheet", bySheet, marks.exercises);
  PaintPupils(flow, "Pupils by score, lowest first", byScore, marks.exercises);
  PaintNoAnswers(flow, set, marks);
  PaintRightPerExercise(flow, marks);
  PaintSlips(flow, marks);
  PaintMisses(flow, marks, separator);
  PaintRegroups(flow, bySheet);
  flow.Heading("Each pupil's answers", PupilTableHeight(static_cast<std::size_t>(marks.exercises)));
  PaintPupilTables(flow, marks);
  PaintFeedbackSlips(flow, bySheet, marks.exercises, separator);
  flow.Finish();
}

}  // namespace vorlane::sheets

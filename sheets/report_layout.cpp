// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_layout.h"

#include <algorithm>
#include <vector>

#include "number_text.h"
#include "sheet_paper.h"
#include "trimmed.h"
#include "utf8_characters.h"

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

// The height of one pupil's table of answers.
double PupilTableHeight(std::size_t answers) {
  return 14 + kAnswerRow * static_cast<double>(answers);
}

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

  void Need(double height) {
    if (y + height > bottom()) NewPage();
  }
  void NewPage() {
    sink_(page_.page());
    page_.Clear();
    ++pageNumber_;
    Footer();
    y = kTop;
  }
  void Finish() { sink_(page_.page()); }

  // Cut short with "…" where it would run into the next column.
  static std::string Fitted(std::string_view text, double points, double width, bool bold = false) {
    if (PageDrawing::TextWidth(text, points, bold) <= width) return std::string(text);
    std::string_view cut = text;
    while (!cut.empty() && PageDrawing::TextWidth(std::string(cut) + "…", points, bold) > width)
      cut = WithoutLastCharacter(cut);
    return std::string(cut) + "…";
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

// Bars drawn across the page, one under another, to a common scale.
void HorizontalBars(Flow &flow, const std::vector<Bar> &bars, double labelWidth) {
  constexpr double kRow = 5.5;
  constexpr double kValueWidth = 22;
  const int most = Most(bars);
  const double barLeft = flow.left() + labelWidth;
  const double room = flow.right() - kValueWidth - barLeft;
  for (const Bar &bar : bars) {
    flow.Need(kRow);
    flow.page().Text(flow.left(), flow.y + 3.8, bar.label, 9);
    const double length = room * bar.value / most;
    if (bar.value > 0) flow.page().Rectangle(barLeft, flow.y + 0.8, length, kRow - 1.8, kBarGrey);
    flow.page().Text(barLeft + length + 2, flow.y + 3.8, bar.valueText, 9);
    flow.y += kRow;
  }
  flow.y += 2;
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
    flow.page().Text(x + width / 2, base - height - 1.5, bars[i].valueText, 9, false,
                     Align::Centre);
    flow.page().Text(x + width / 2, base + 5, bars[i].label, 9, false, Align::Centre);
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

void PaintPupilsHeader(Flow &flow, double columnWidth, std::size_t columns) {
  for (std::size_t column = 0; column < columns; ++column) {
    const double x = flow.left() + columnWidth * static_cast<double>(column);
    flow.page().Text(x, flow.y + 3.5, "Sheet", 8, true);
    flow.page().Text(x + 12, flow.y + 3.5, "Name", 8, true);
    flow.page().Text(x + columnWidth - 16, flow.y + 3.5, "Right", 8, true, Align::Right);
    flow.page().Text(x + columnWidth - 4, flow.y + 3.5, "Done", 8, true, Align::Right);
  }
}

// Each pupil on one line, in three columns that fill down before across.
void PaintPupils(Flow &flow, const ClassMarks &marks) {
  flow.Heading("Pupils: right and done");
  constexpr double kRow = 5;
  constexpr int kColumns = 3;
  const double columnWidth = (flow.right() - flow.left()) / kColumns;
  std::size_t next = 0;
  while (next < marks.sheets.size()) {
    flow.Need(2 * kRow);
    const auto rowsHere = static_cast<std::size_t>((flow.bottom() - flow.y) / kRow) - 1;
    const std::size_t left = marks.sheets.size() - next;
    const std::size_t rows = std::min(rowsHere, (left + kColumns - 1) / kColumns);
    PaintPupilsHeader(flow, columnWidth, std::min<std::size_t>(kColumns, (left + rows - 1) / rows));
    const double top = flow.y + kRow;
    for (std::size_t i = 0; i < rows * kColumns && next < marks.sheets.size(); ++i, ++next) {
      const MarkedSheet &sheet = marks.sheets[next];
      const double x = flow.left() + columnWidth * static_cast<double>(i / rows);
      const double y = top + kRow * static_cast<double>(i % rows);
      if (i % rows % 2 == 1) flow.page().Rectangle(x, y, columnWidth - 2, kRow, kStripeGrey);
      flow.page().Text(x + 1, y + 3.6, std::to_string(sheet.sheet), 9);
      flow.page().Text(x + 12, y + 3.6, Flow::Fitted(sheet.name, 9, columnWidth - 42), 9);
      flow.page().Text(x + columnWidth - 16, y + 3.6, std::to_string(sheet.right), 9, true,
                       Align::Right);
      flow.page().Text(x + columnWidth - 4, y + 3.6, std::to_string(sheet.done), 9, false,
                       Align::Right);
    }
    flow.y = top + kRow * static_cast<double>(rows) + 2;
  }
}

void PaintRightPerExercise(Flow &flow, const ClassMarks &marks) {
  flow.Heading("Right per exercise");
  std::vector<Bar> bars;
  for (int i = 0; i < marks.exercises; ++i) {
    const auto at = static_cast<std::size_t>(i);
    bars.push_back({"Exercise " + std::to_string(i + 1), marks.rightPerExercise[at],
                    std::to_string(marks.rightPerExercise[at]) + " of " +
                        std::to_string(marks.answeredPerExercise[at]) + " right"});
  }
  HorizontalBars(flow, bars, 24);
}

void PaintSlips(Flow &flow, const ClassMarks &marks) {
  flow.Heading("Slips: how often each occurred");
  std::vector<Bar> bars;
  for (const Slip slip : kSlips) {
    const int count = marks.slipCounts[static_cast<std::size_t>(slip)];
    bars.push_back({std::string(SlipName(slip)), count, std::to_string(count)});
  }
  HorizontalBars(flow, bars, 32);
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

void PaintAnswerRow(Flow &flow, const MarkedAnswer &answer) {
  const auto cell = [&](std::size_t c, std::string_view text, bool bold = false) {
    const double width =
        (c + 1 < std::size(kAnswerColumns) ? kAnswerColumns[c + 1] : flow.right() - flow.left()) -
        kAnswerColumns[c] - 2;
    flow.page().Text(flow.left() + kAnswerColumns[c], flow.y + 3.4,
                     Flow::Fitted(text, 8.5, width, bold), 8.5, bold);
  };
  cell(0, std::to_string(answer.exercise));
  cell(1, "(" + WholeText(answer.crossPoint.X, ".") + ", " + WholeText(answer.crossPoint.Y, ".") +
              ")");
  if (answer.slip != Slip::Unanswered)
    cell(2, "X " + std::string(Trimmed(answer.x)) + "   Y " + std::string(Trimmed(answer.y)));
  cell(3, answer.verdict);
  cell(4, SlipName(answer.slip), answer.slip != Slip::Right);
}

void PaintPupilTables(Flow &flow, const ClassMarks &marks) {
  for (const MarkedSheet &sheet : marks.sheets) {
    flow.Need(PupilTableHeight(sheet.answers.size()));
    flow.y += 4;
    const std::string name = sheet.name.empty() ? std::string() : ": " + sheet.name;
    flow.page().Text(flow.left(), flow.y,
                     Flow::Fitted("Sheet " + std::to_string(sheet.sheet) + name, 10.5,
                                  flow.right() - flow.left() - 45, true),
                     10.5, true);
    flow.page().Text(
        flow.right(), flow.y,
        std::to_string(sheet.right) + " right, " + std::to_string(sheet.done) + " done", 9.5, false,
        Align::Right);
    flow.y += 1.5;
    const char *const titles[] = {"Exercise", "Crossing", "Answer", "Verdict", "Slip"};
    for (std::size_t c = 0; c < std::size(titles); ++c)
      flow.page().Text(flow.left() + kAnswerColumns[c], flow.y + 3.4, titles[c], 8, true);
    flow.y += kAnswerRow;
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleGrey);
    for (const MarkedAnswer &answer : sheet.answers) {
      PaintAnswerRow(flow, answer);
      flow.y += kAnswerRow;
    }
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleGrey);
    flow.y += 2;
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
  PaintPupils(flow, marks);
  PaintRightPerExercise(flow, marks);
  PaintSlips(flow, marks);
  PaintMisses(flow, marks, separator);
  flow.Heading("Each pupil's answers", PupilTableHeight(static_cast<std::size_t>(marks.exercises)));
  PaintPupilTables(flow, marks);
  flow.Finish();
}

}  // namespace vorlane::sheets

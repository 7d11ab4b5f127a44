// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_layout.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "count_words.h"
#include "exercise.h"
#include "markbook.h"
#include "message.h"
#include "number_text.h"
#include "report_texts.h"
#include "sheet_paper.h"
#include "text_measure.h"
#include "trimmed.h"

namespace vorlane::sheets {

namespace {

using Align = PageDrawing::Align;
using catalogue::Message;
using catalogue::Say;
using catalogue::SayN;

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
// No text of the report is smaller: a text too wide for its place shrinks down to this,
// then wraps.
constexpr double kLeastPoints = 8;
// From one line of a text to the next, by its size.
constexpr double kPitchPerPoint = 0.45;

// Every text of the report, in the set's language.
std::string Words(const SetOptions &options, const Message &message) {
  return catalogue::Worded(message, options.language);
}

// A text as it fits in a place `width` wide: on one line at its size, or smaller, down to
// the least, or else on as many lines as it needs at the least.
struct Fit {
  double points;
  std::vector<std::string> lines;
};
Fit FitIn(const std::string &text, double points, double width, bool bold = false) {
  const double wide = PageDrawing::TextWidth(text, points, bold);
  if (wide <= width) return {points, {text}};
  const double smaller = points * width / wide;
  if (smaller >= kLeastPoints) return {smaller, {text}};
  return {kLeastPoints, Wrapped(text, kLeastPoints, width, bold)};
}

// Lays the report down the pages, starting a new page where the next block would not fit.
class Flow {
 public:
  Flow(PageSize size, const SetOptions &options, const PageSink &sink)
      : page_(size.widthMm, size.heightMm), options_(options), sink_(sink) {
    Footer();
  }

  std::string Words(const Message &message) const { return sheets::Words(options_, message); }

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

  // Kept on one page with the first `keepWith` millimetres of what follows it; wrapped
  // where it is wider than the page.
  void Heading(const Message &heading, double keepWith = 12) {
    const std::vector<std::string> lines = Wrapped(Words(heading), 11.5, right() - left(), true);
    const double more = 5 * static_cast<double>(lines.size() - 1);
    Need(12 + more + keepWith);
    y += 5;
    for (std::size_t i = 0; i < lines.size(); ++i)
      page_.Text(left(), y + 5 * static_cast<double>(i), lines[i], 11.5, true);
    y += more + 2;
    page_.Line(left(), y, right(), y, 0.3);
    y += 5;
  }

 private:
  void Footer() {
    // TRANSLATORS: the report's page number, at the foot of each page.
    page_.Text(page_.widthMm() - kMargin, page_.heightMm() - 8, Words(Say("Page %1", pageNumber_)),
               8, false, Align::Right);
  }

  PageDrawing page_;
  const SetOptions &options_;
  const PageSink &sink_;
  int pageNumber_ = 1;
};

std::string Percent(const Flow &flow, int percent) {
  // TRANSLATORS: a percentage, as "60%"; French writes "60 %".
  return flow.Words(Say("%1%", percent));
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

// Where bars across the page start and how long the longest may be: the labels' column as
// wide as its widest label needs, from `labelWidth` up to two fifths of the page, and room
// after the longest bar for the widest value.
struct BarRoom {
  double labelWidth;
  double barLeft;
  double room;
};
BarRoom BarRoomFor(const Flow &flow, const std::vector<Bar> &bars, double labelWidth) {
  const double width = flow.right() - flow.left();
  double label = labelWidth;
  double value = kValueWidth;
  for (const Bar &bar : bars) {
    label = std::max(label, PageDrawing::TextWidth(bar.label, kPoints) + 2);
    value = std::max(value, PageDrawing::TextWidth(bar.valueText, kPoints) + 2);
  }
  label = std::min(label, width * 0.4);
  value = std::min(value, width * 0.3);
  return {label, flow.left() + label, width - label - value};
}

// Bars drawn across the page, one under another, `most` filling the room; a label too wide
// for its column is made smaller or, at the least size, wrapped onto more rows.
void HorizontalBars(Flow &flow, const std::vector<Bar> &bars, const BarRoom &at, int most) {
  const auto paint = [&flow](double x, const Fit &fit) {
    for (std::size_t i = 0; i < fit.lines.size(); ++i)
      flow.page().Text(x, flow.y + 3.8 + kLine * static_cast<double>(i), fit.lines[i], fit.points);
  };
  for (const Bar &bar : bars) {
    const double length = at.room * bar.value / most;
    const Fit label = FitIn(bar.label, kPoints, at.labelWidth - 2);
    const Fit value = FitIn(bar.valueText, kPoints, flow.right() - (at.barLeft + length + 2));
    const std::size_t lines = std::max(label.lines.size(), value.lines.size());
    const double height = std::max(kBarRow, kLine * static_cast<double>(lines) + 1.3);
    flow.Need(height);
    paint(flow.left(), label);
    if (bar.value > 0)
      flow.page().Rectangle(at.barLeft, flow.y + 0.8, length, kBarRow - 1.8, kBarGrey);
    paint(at.barLeft + length + 2, value);
    flow.y += height;
  }
  flow.y += 2;
}

// The scale under bars of percentages: 0, 50 and 100%, each with a tick.
void PercentScale(Flow &flow, const BarRoom &at) {
  const double barLeft = at.barLeft;
  const double room = at.room;
  flow.Need(7);
  const double top = flow.y - 1;
  flow.page().Line(barLeft, top, barLeft + room, top, 0.2, kRuleGrey);
  for (const int percent : {0, 50, 100}) {
    const double x = barLeft + room * percent / 100;
    flow.page().Line(x, top, x, top + 1.2, 0.2, kRuleGrey);
    flow.page().Text(x, top + 4.2, Percent(flow, percent), 8, false, Align::Centre);
  }
  flow.y = top + 7;
}

// Columns standing on a base line, each with its count above and its label below.
void VerticalBars(Flow &flow, const std::vector<Bar> &bars) {
  constexpr double kHeight = kColumnChartHeight - 16;
  const double width = (flow.right() - flow.left()) / static_cast<double>(bars.size());
  std::vector<Fit> labels;
  std::size_t labelLines = 1;
  for (const Bar &bar : bars) {
    labels.push_back(FitIn(bar.label, kPoints, width - 2));
    labelLines = std::max(labelLines, labels.back().lines.size());
  }
  const double below = kLine * static_cast<double>(labelLines - 1);
  flow.Need(kColumnChartHeight + below);
  const int most = Most(bars);
  const double base = flow.y + 6 + kHeight;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double x = flow.left() + width * static_cast<double>(i);
    const double height = kHeight * bars[i].value / most;
    if (bars[i].value > 0)
      flow.page().Rectangle(x + width * 0.2, base - height, width * 0.6, height, kBarGrey);
    flow.page().Text(x + width / 2, base - height - 1.5, bars[i].valueText, kPoints, false,
                     Align::Centre);
    const Fit &label = labels[i];
    for (std::size_t l = 0; l < label.lines.size(); ++l)
      flow.page().Text(x + width / 2, base + 5 + kLine * static_cast<double>(l), label.lines[l],
                       label.points, false, Align::Centre);
  }
  flow.page().Line(flow.left(), base, flow.right(), base, 0.3);
  flow.y = base + 10 + below;
}

// Lines of a text one under another from the flow's left, `pitch` apart, the first
// baseline `first` below where the flow is.
void Paragraph(Flow &flow, const std::vector<std::string> &lines, double points, bool bold,
               double first, double pitch) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    flow.page().Text(flow.left(), flow.y + first + pitch * static_cast<double>(i), lines[i], points,
                     bold);
  flow.y += first + pitch * static_cast<double>(lines.size() - 1);
}

void PaintTitle(Flow &flow, const ClassSet &set, const ClassMarks &marks) {
  const SetOptions &options = set.options;
  const double width = flow.right() - flow.left();
  // TRANSLATORS: the class report's title; Vorlane is the program's name.
  Paragraph(flow, Wrapped(flow.Words(Say("Class report: Vorlane class sheets")), 15, width, true),
            15, true, 0, 15 * kPitchPerPoint);
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : marks.sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  const std::string line =
      flow.Words(AboutTheSetLine(SetCodeText(options), options.pupils, options.exercises));
  const std::string sum = flow.Words(ReportSum(static_cast<int>(marks.sheets.size()), right, done));
  Paragraph(flow, Wrapped(line + " " + sum, 9.5, width), 9.5, false, 7, 9.5 * kPitchPerPoint);
  flow.y += 3;
}

// Where the answers file named no set, the set it was marked as, for the teacher to check.
void PaintWarning(Flow &flow, const ClassMarks &marks) {
  if (!marks.warning) return;
  Paragraph(flow, Wrapped(flow.Words(*marks.warning), 9.5, flow.right() - flow.left(), true), 9.5,
            true, 5, 9.5 * kPitchPerPoint);
  flow.y += 1;
}

// The pupils' tables' columns, from the left margin, and their headings. The columns of
// numbers and the flag are as wide as their headings and the flag need, the room taken
// from the name's column, which keeps at least kLeastNameWidth; a heading still too wide
// wraps at the least size.
constexpr double kLeastNameWidth = 60;

struct PupilColumns {
  double nameWidth = kNameWidth;
  double rightEdge = kRightEdge;
  double doneEdge = kDoneEdge;
  double percentEdge = kPercentEdge;
  double flagX = kFlagX;
  std::string flag;
  Fit sheet, name, right, done, percent;
  double HeaderHeight() const {
    std::size_t lines = 1;
    for (const Fit *fit : {&sheet, &name, &right, &done, &percent})
      lines = std::max(lines, fit->lines.size());
    return 5 + kLeastPoints * kPitchPerPoint * static_cast<double>(lines - 1);
  }
};

PupilColumns PupilColumnsFor(const Flow &flow) {
  PupilColumns columns;
  // TRANSLATORS: this and the four after it head the columns of the report's lists of
  // pupils, each in a narrow column: the sheet's number, the pupil's name, the answers
  // right, those done (answered), and the percentage of the sheet's exercises right.
  const Message headings[] = {Say("Sheet"), Say("Name"), Say("Right"), Say("Done"), Say("Percent")};
  std::vector<std::string> texts;
  for (const Message &heading : headings) texts.push_back(flow.Words(heading));
  // TRANSLATORS: beside a pupil with fewer than half of the sheet's answers right.
  columns.flag = flow.Words(Say("under half"));
  const double width = flow.right() - flow.left();
  const auto wide = [](const std::string &text) {
    return PageDrawing::TextWidth(text, 8, true) + 1;
  };
  // How much wider than now each column would have to be.
  double more[] = {
      std::max(0.0, wide(texts[2]) - (kRightEdge - kNameX - kNameWidth)),
      std::max(0.0, wide(texts[3]) - (kDoneEdge - kRightEdge)),
      std::max(0.0, wide(texts[4]) - (kPercentEdge - kDoneEdge)),
      std::max(0.0, PageDrawing::TextWidth(columns.flag, kPoints, true) - (width - kFlagX))};
  double wanted = 0;
  for (const double m : more) wanted += m;
  const double share = wanted == 0 ? 0 : std::min(1.0, (kNameWidth - kLeastNameWidth) / wanted);
  for (double &m : more) m *= share;
  columns.nameWidth = kNameWidth - (more[0] + more[1] + more[2] + more[3]);
  columns.rightEdge = kRightEdge - more[1] - more[2] - more[3];
  columns.doneEdge = kDoneEdge - more[2] - more[3];
  columns.percentEdge = kPercentEdge - more[3];
  columns.flagX = kFlagX - more[3];
  const auto fit = [](const std::string &text, double room) { return FitIn(text, 8, room, true); };
  columns.sheet = fit(texts[0], kNameX - 2);
  columns.name = fit(texts[1], columns.nameWidth);
  columns.right = fit(texts[2], columns.rightEdge - kNameX - columns.nameWidth - 1);
  columns.done = fit(texts[3], columns.doneEdge - columns.rightEdge - 1);
  columns.percent = fit(texts[4], columns.percentEdge - columns.doneEdge - 1);
  return columns;
}

void PaintPupilsHeader(Flow &flow, const PupilColumns &columns) {
  const double x = flow.left();
  const auto paint = [&flow](double at, const Fit &fit, Align align) {
    for (std::size_t i = 0; i < fit.lines.size(); ++i)
      flow.page().Text(at, flow.y + 3.5 + kLeastPoints * kPitchPerPoint * static_cast<double>(i),
                       fit.lines[i], fit.points, true, align);
  };
  paint(x + 1, columns.sheet, Align::Left);
  paint(x + kNameX, columns.name, Align::Left);
  paint(x + columns.rightEdge, columns.right, Align::Right);
  paint(x + columns.doneEdge, columns.done, Align::Right);
  paint(x + columns.percentEdge, columns.percent, Align::Right);
  flow.y += columns.HeaderHeight();
}

// A pupil's line, the name wrapped onto more lines below it where it is long, and so the
// flag of a pupil under half right where it is wider than its column.
void PaintPupilRow(Flow &flow, const PupilColumns &columns, const MarkedSheet &sheet, int exercises,
                   bool striped) {
  const std::vector<std::string> lines = Wrapped(sheet.name, kPoints, columns.nameWidth);
  const bool underHalf = UnderHalfRight(sheet.right, exercises);
  const std::vector<std::string> flag =
      underHalf ? Wrapped(columns.flag, kPoints, flow.right() - flow.left() - columns.flagX, true)
                : std::vector<std::string>{};
  const std::size_t rows = std::max(lines.size(), flag.size());
  flow.Need(kLine * static_cast<double>(std::min<std::size_t>(rows, 3)));
  const double x = flow.left();
  for (std::size_t i = 0; i < rows; ++i) {
    flow.Need(kLine);
    if (striped) flow.page().Rectangle(x, flow.y, flow.right() - x, kLine, kStripeGrey);
    const double baseline = flow.y + kBaseline;
    if (i == 0) {
      flow.page().Text(x + 1, baseline, std::to_string(sheet.sheet), kPoints);
      flow.page().Text(x + columns.rightEdge, baseline, std::to_string(sheet.right), kPoints, true,
                       Align::Right);
      flow.page().Text(x + columns.doneEdge, baseline, std::to_string(sheet.done), kPoints, false,
                       Align::Right);
      flow.page().Text(x + columns.percentEdge, baseline,
                       Percent(flow, PercentRight(sheet.right, exercises)), kPoints, underHalf,
                       Align::Right);
    }
    if (i < flag.size()) flow.page().Text(x + columns.flagX, baseline, flag[i], kPoints, true);
    if (i < lines.size() && !lines[i].empty())
      flow.page().Text(x + kNameX, baseline, lines[i], kPoints);
    flow.y += kLine;
  }
}

// One line a pupil, the table's header again on each page it runs on to.
void PaintPupils(Flow &flow, const Message &heading, const std::vector<const MarkedSheet *> &sheets,
                 int exercises) {
  if (sheets.empty()) return;
  const PupilColumns columns = PupilColumnsFor(flow);
  flow.Heading(heading, columns.HeaderHeight() + 2 * kLine);
  PaintPupilsHeader(flow, columns);
  flow.onNewPage = [&flow, &columns] { PaintPupilsHeader(flow, columns); };
  for (std::size_t i = 0; i < sheets.size(); ++i)
    PaintPupilRow(flow, columns, *sheets[i], exercises, i % 2 == 1);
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
    // TRANSLATORS: a sheet of the set that came back with nothing typed, or not at all;
    // %2 is the pupil's name where one was typed.
    absent.push_back(flow.Words(name.empty() ? Say("Sheet %1: no answers", sheet)
                                             : Say("Sheet %1, %2: no answers", sheet, name)));
  }
  if (absent.empty()) return;
  flow.Heading(Say("Sheets with no answers"), kLine);
  PaintAcross(flow, absent, 3);
}

void PaintRightPerExercise(Flow &flow, const ClassMarks &marks) {
  // TRANSLATORS: the heading of a chart of how many of each exercise's answers are right.
  flow.Heading(Say("Right per exercise"));
  std::vector<Bar> bars;
  for (int i = 0; i < marks.exercises; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int right = marks.rightPerExercise[at];
    const int answered = marks.answeredPerExercise[at];
    const int percent = PercentRight(right, answered);
    // TRANSLATORS: beside a bar: how many of the exercise's answers are right, "2 of 3
    // right (67%)"; %3 is the percentage as written above, "67%".
    bars.push_back(
        {flow.Words(Say("Exercise %1", i + 1)), percent,
         flow.Words(answered > 0
                        ? SayN(right, "%1 of %2 right (%3)", "%1 of %2 right (%3)", right, answered,
                               Percent(flow, percent))
                        : SayN(right, "%1 of %2 right", "%1 of %2 right", right, answered))});
  }
  const BarRoom room = BarRoomFor(flow, bars, 24);
  HorizontalBars(flow, bars, room, 100);
  PercentScale(flow, room);
}

void PaintSlips(Flow &flow, const ClassMarks &marks) {
  // TRANSLATORS: the heading of a chart of how often each slip (mistake) was made.
  flow.Heading(Say("Slips: how often each occurred"));
  std::vector<Bar> bars;
  for (const Slip slip : kChartedSlips) {
    const int count = marks.slipCounts[static_cast<std::size_t>(slip)];
    bars.push_back({flow.Words(SlipLabel(slip)), count, std::to_string(count)});
  }
  HorizontalBars(flow, bars, BarRoomFor(flow, bars, 32), Most(bars));
}

void PaintMisses(Flow &flow, const ClassMarks &marks, std::string_view separator) {
  // TRANSLATORS: the heading of a chart of how far from the crossing the wrong answers
  // lay, in centimetres; the columns under it are "up to 1", "1 to 2" … "over 10".
  flow.Heading(Say("Answers that missed: how far off (cm)"), kColumnChartHeight);
  const auto bands = MissBands(marks);
  const auto edge = [&](double cm) { return FixedText(Real(cm), 0, separator); };
  std::vector<Bar> bars;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    Message label;
    if (i == 0) {
      label = Say("up to %1", edge(kMissBandEdges[0]));
    } else if (i == bands.size() - 1) {
      label = Say("over %1", edge(kMissBandEdges[i - 1]));
    } else {
      label = Say("%1 to %2", edge(kMissBandEdges[i - 1]), edge(kMissBandEdges[i]));
    }
    bars.push_back({flow.Words(label), bands[i], std::to_string(bands[i])});
  }
  VerticalBars(flow, bars);
}

// For each slip but a blank, who made it: a group to teach again.
void PaintRegroups(Flow &flow, const std::vector<const MarkedSheet *> &sheets) {
  // TRANSLATORS: the heading of the lists of pupils who made each slip, to teach again.
  flow.Heading(Say("Re-teach groups: who made each slip"), 2 * kLine);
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
      // TRANSLATORS: who made a slip, "Ann Lee (sheet 2)", or by the sheet alone where no
      // name was typed, "sheet 7"; then how often, "sheet 7, 3 times".
      const Message who =
          name.empty() ? Say("sheet %1", sheet->sheet) : Say("%1 (sheet %2)", name, sheet->sheet);
      names += (names.empty() ? "" : "; ") +
               flow.Words(times > 1 ? SayN(times, "%1, %2 time", "%1, %2 times", who, times) : who);
      ++pupils;
    }
    if (pupils == 0) continue;
    any = true;
    flow.Need(2 * kLine);
    // TRANSLATORS: a re-teach group's heading: what the pupils did, the slip's name, and
    // how many pupils did it ("3 pupils").
    const Message group =
        Say("%1 (%2): %3", SlipGroupText(slip), SlipLabel(slip), PupilsCount(pupils));
    flow.Lines(flow.left(), Wrapped(flow.Words(group), kPoints, flow.right() - flow.left(), true),
               kPoints, true);
    flow.Lines(flow.left() + 4, Wrapped(names, kPoints, flow.right() - flow.left() - 4));
    flow.y += 1.5;
  }
  if (!any)
    flow.Lines(flow.left(), Wrapped(flow.Words(Say("No slips to teach again.")), kPoints,
                                    flow.right() - flow.left()));
}

// The room of a pupil's table's column, from where it starts to where the next does.
double AnswerColumnWidth(const Flow &flow, std::size_t column) {
  return (column + 1 < std::size(kAnswerColumns) ? kAnswerColumns[column + 1]
                                                 : flow.right() - flow.left()) -
         kAnswerColumns[column] - 2;
}

// From one line of a wrapped cell to the next.
constexpr double kCellPitch = kLeastPoints * kPitchPerPoint;

// A text of a pupil's table in its column, on as many lines as it needs.
struct Cell {
  std::size_t column;
  Fit fit;
  bool bold;
};

double RowHeight(const std::vector<Cell> &cells) {
  std::size_t lines = 1;
  for (const Cell &cell : cells) lines = std::max(lines, cell.fit.lines.size());
  return kAnswerRow + kCellPitch * static_cast<double>(lines - 1);
}

// A row of a pupil's table, each text from its column's left.
void PaintCells(Flow &flow, const std::vector<Cell> &cells) {
  for (const Cell &cell : cells)
    for (std::size_t l = 0; l < cell.fit.lines.size(); ++l)
      flow.page().Text(flow.left() + kAnswerColumns[cell.column],
                       flow.y + 3.4 + kCellPitch * static_cast<double>(l), cell.fit.lines[l],
                       cell.fit.points, cell.bold);
  flow.y += RowHeight(cells);
}

// An answer's row: what was typed and the verdict (Vorlane's own words) cut short where they
// are too long for their columns, the slip's label wrapped within its own.
std::vector<Cell> AnswerCells(const Flow &flow, const MarkedAnswer &answer) {
  std::vector<Cell> cells;
  const auto cut = [&](std::size_t c, std::string_view text) {
    cells.push_back({c, {8.5, {Fitted(text, 8.5, AnswerColumnWidth(flow, c))}}, false});
  };
  cut(0, std::to_string(answer.exercise));
  cut(1,
      "(" + WholeText(answer.crossPoint.X, ".") + ", " + WholeText(answer.crossPoint.Y, ".") + ")");
  if (answer.slip != Slip::Unanswered)
    cut(2, "X " + std::string(Trimmed(answer.x)) + "   Y " + std::string(Trimmed(answer.y)));
  cut(3, answer.verdict);
  const bool slipped = answer.slip != Slip::Right;
  cells.push_back(
      {4, FitIn(flow.Words(SlipLabel(answer.slip)), 8.5, AnswerColumnWidth(flow, 4), slipped),
       slipped});
  return cells;
}

// The height of one pupil's table of answers under its heading's first line.
double PupilTableHeight(std::size_t answers) {
  return 14 + kAnswerRow * static_cast<double>(answers);
}

// What stands on the right of a pupil's table's heading, "3 right, 5 done", and the room
// that leaves the heading.
struct TableHeading {
  Fit score;
  std::vector<std::string> lines;
};
TableHeading TableHeadingFor(const Flow &flow, const MarkedSheet &sheet) {
  const double width = flow.right() - flow.left();
  // TRANSLATORS: beside the heading of a pupil's table of answers.
  const std::string score =
      flow.Words(Say("%1, %2", RightCount(sheet.right), DoneCount(sheet.done)));
  Fit fit = FitIn(score, 9.5, width * 0.4);
  fit.lines = {Fitted(score, fit.points, width * 0.4)};
  const double reserved = std::max(45.0, PageDrawing::TextWidth(fit.lines.front(), fit.points) + 4);
  // TRANSLATORS: the heading of a pupil's table of answers: the sheet's number and, where
  // one was typed, the pupil's name.
  const Message heading = sheet.name.empty() ? Say("Sheet %1", sheet.sheet)
                                             : Say("Sheet %1: %2", sheet.sheet, sheet.name);
  return {fit, Wrapped(flow.Words(heading), 10.5, width - reserved, true)};
}

void PaintPupilTables(Flow &flow, const ClassMarks &marks) {
  constexpr double kHeadingLine = 5;
  for (const MarkedSheet &sheet : marks.sheets) {
    const auto [score, heading] = TableHeadingFor(flow, sheet);
    flow.Need(PupilTableHeight(sheet.answers.size()) +
              kHeadingLine * static_cast<double>(std::min<std::size_t>(heading.size(), 4) - 1));
    flow.y += 4;
    flow.page().Text(flow.right(), flow.y, score.lines.front(), score.points, false, Align::Right);
    for (std::size_t i = 0; i < heading.size(); ++i) {
      if (i > 0) {
        flow.Need(kHeadingLine);
        flow.y += kHeadingLine;
      }
      flow.page().Text(flow.left(), flow.y, heading[i], 10.5, true);
    }
    flow.y += 1.5;
    // TRANSLATORS: this and the four after it head the columns of a pupil's table of
    // answers: the exercise's number, where the arms cross, what the pupil wrote, Vorlane's
    // verdict and the slip (the mistake most likely behind it). The first two columns are
    // narrow.
    const Message titles[] = {Say("Exercise"), Say("Crossing"), Say("Answer"), Say("Verdict"),
                              Say("Slip")};
    std::vector<Cell> header;
    for (std::size_t c = 0; c < std::size(titles); ++c)
      header.push_back(
          {c, FitIn(flow.Words(titles[c]), 8, AnswerColumnWidth(flow, c), true), true});
    flow.Need(RowHeight(header) + 2 * kAnswerRow);
    PaintCells(flow, header);
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleGrey);
    for (const MarkedAnswer &answer : sheet.answers) {
      const std::vector<Cell> cells = AnswerCells(flow, answer);
      flow.Need(RowHeight(cells));
      PaintCells(flow, cells);
    }
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleGrey);
    flow.y += 2;
  }
}

// What a feedback slip holds, line by line.
struct FeedbackSlip {
  std::vector<std::string> name;   // bold
  std::vector<std::string> lines;  // the marks, then a line an exercise
  double Height() const {
    return 4 + 5 * static_cast<double>(name.size()) + kLine * static_cast<double>(lines.size()) + 2;
  }
};

FeedbackSlip SlipFor(const Flow &flow, const MarkedSheet &sheet, int exercises, double width,
                     std::string_view separator) {
  FeedbackSlip slip;
  const std::string name(Trimmed(sheet.name));
  slip.name =
      Wrapped(name.empty() ? flow.Words(Say("Sheet %1", sheet.sheet)) : name, 10.5, width, true);
  if (slip.name.size() > kSlipNameLines) {
    slip.name[kSlipNameLines - 1] =
        Fitted(slip.name[kSlipNameLines - 1] + " " + slip.name[kSlipNameLines], 10.5, width, true);
    slip.name.resize(kSlipNameLines);
  }
  // TRANSLATORS: on the pupil's feedback slip, "Sheet 3: 3 right of 5 (60%)"; %4 is the
  // percentage as written elsewhere, "60%".
  slip.lines =
      Wrapped(flow.Words(SayN(sheet.right, "Sheet %1: %2 right of %3 (%4)",
                              "Sheet %1: %2 right of %3 (%4)", sheet.sheet, sheet.right, exercises,
                              Percent(flow, PercentRight(sheet.right, exercises)))),
              kPoints, width);
  for (const MarkedAnswer &answer : sheet.answers) {
    for (std::string &line : Wrapped(
             std::to_string(answer.exercise) + ". " + flow.Words(FeedbackText(answer, separator)),
             kPoints, width))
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
  // TRANSLATORS: the heading of the page of slips, one a pupil, that the teacher cuts out
  // and hands back.
  flow.Heading(Say("Feedback slips, to cut out"), 30);
  constexpr double kGap = 4;
  const double width = (flow.right() - flow.left() - kGap) / 2;
  for (std::size_t first = 0; first < sheets.size(); first += 2) {
    std::vector<FeedbackSlip> row;
    double height = 0;
    for (std::size_t i = first; i < std::min(sheets.size(), first + 2); ++i) {
      row.push_back(SlipFor(flow, *sheets[i], exercises, width - 6, separator));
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
  Flow flow(ReportPageSize(set.options.paper), set.options, sink);
  PaintTitle(flow, set, marks);
  PaintWarning(flow, marks);
  const std::vector<const MarkedSheet *> bySheet = AnsweredBySheet(marks);
  std::vector<const MarkedSheet *> byScore = bySheet;
  std::stable_sort(byScore.begin(), byScore.end(),
                   [](const MarkedSheet *a, const MarkedSheet *b) { return a->right < b->right; });
  // TRANSLATORS: the headings of the report's two lists of pupils.
  PaintPupils(flow, Say("Pupils by sheet"), bySheet, marks.exercises);
  PaintPupils(flow, Say("Pupils by score, lowest first"), byScore, marks.exercises);
  PaintNoAnswers(flow, set, marks);
  PaintRightPerExercise(flow, marks);
  PaintSlips(flow, marks);
  PaintMisses(flow, marks, separator);
  PaintRegroups(flow, bySheet);
  // TRANSLATORS: the heading of the tables, one a pupil, of each answer and its verdict.
  flow.Heading(Say("Each pupil's answers"),
               PupilTableHeight(static_cast<std::size_t>(marks.exercises)));
  PaintPupilTables(flow, marks);
  PaintFeedbackSlips(flow, bySheet, marks.exercises, separator);
  flow.Finish();
}

}  // namespace vorlane::sheets

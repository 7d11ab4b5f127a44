// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_pages.h"

#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <algorithm>
#include <vector>

#include "number_text.h"
#include "page_canvas.h"

namespace vorlane::sheets {

namespace {

using Align = PageCanvas::Align;

constexpr double kMargin = 15;
constexpr double kTop = 18;
constexpr double kFooter = 14;
const QColor kBarColour(0x44, 0x44, 0x44);
const QColor kRuleColour(0x99, 0x99, 0x99);
const QColor kStripe(236, 236, 236);
constexpr double kColumnChartHeight = 56;
constexpr double kAnswerRow = 4.6;

// The height of one pupil's table of answers.
double PupilTableHeight(std::size_t answers) {
  return 14 + kAnswerRow * static_cast<double>(answers);
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Whole(Real value) {
  return Text(FixedText(value, 0, "."));
}

// Lays the report down the pages, starting a new page where the next block would not fit.
class Flow {
 public:
  Flow(PageCanvas &page) : page_(page) { Footer(); }

  PageCanvas &page() { return page_; }
  double left() const { return kMargin; }
  double right() const { return page_.widthMm() - kMargin; }
  double bottom() const { return page_.heightMm() - kFooter; }
  double y = kTop;

  void Need(double height) {
    if (y + height > bottom()) NewPage();
  }
  void NewPage() {
    page_.NewPage();
    ++pageNumber_;
    Footer();
    y = kTop;
  }

  // Cut short with "…" where it would run into the next column. The report repeats the
  // same few texts many times over, so their widths are kept.
  QString Fitted(const QString &text, double points, double width, bool bold = false) {
    const QString key = text + QChar(bold ? u'b' : u'r') + QString::number(points);
    auto known = widths_.find(key);
    if (known == widths_.end()) known = widths_.insert(key, page_.TextWidth(text, points, bold));
    if (*known <= width) return text;
    QString cut = text;
    while (!cut.isEmpty() && page_.TextWidth(cut + QStringLiteral("…"), points, bold) > width)
      cut.chop(1);
    return cut + QStringLiteral("…");
  }

  // Kept on one page with the first `keepWith` millimetres of what follows it.
  void Heading(const QString &text, double keepWith = 12) {
    Need(12 + keepWith);
    y += 5;
    page_.Text(left(), y, text, 11.5, true);
    y += 2;
    page_.Line(left(), y, right(), y, 0.3);
    y += 5;
  }

 private:
  void Footer() {
    page_.Text(page_.widthMm() - kMargin, page_.heightMm() - 8,
               QStringLiteral("Page %1").arg(pageNumber_), 8, false, Align::Right);
  }

  PageCanvas &page_;
  int pageNumber_ = 1;
  QHash<QString, double> widths_;
};

struct Bar {
  QString label;
  int value = 0;
  QString valueText;
};

// Bars drawn across the page, one under another, to a common scale.
void HorizontalBars(Flow &flow, const std::vector<Bar> &bars, double labelWidth) {
  constexpr double kRow = 5.5;
  constexpr double kValueWidth = 22;
  const int most =
      std::max(1, std::max_element(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) {
                    return a.value < b.value;
                  })->value);
  const double barLeft = flow.left() + labelWidth;
  const double room = flow.right() - kValueWidth - barLeft;
  for (const Bar &bar : bars) {
    flow.Need(kRow);
    flow.page().Text(flow.left(), flow.y + 3.8, bar.label, 9);
    const double length = room * bar.value / most;
    if (bar.value > 0) flow.page().Rectangle(barLeft, flow.y + 0.8, length, kRow - 1.8, kBarColour);
    flow.page().Text(barLeft + length + 2, flow.y + 3.8, bar.valueText, 9);
    flow.y += kRow;
  }
  flow.y += 2;
}

// Columns standing on a base line, each with its count above and its label below.
void VerticalBars(Flow &flow, const std::vector<Bar> &bars) {
  constexpr double kHeight = kColumnChartHeight - 16;
  flow.Need(kColumnChartHeight);
  const int most =
      std::max(1, std::max_element(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) {
                    return a.value < b.value;
                  })->value);
  const double width = (flow.right() - flow.left()) / static_cast<double>(bars.size());
  const double base = flow.y + 6 + kHeight;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double x = flow.left() + width * static_cast<double>(i);
    const double height = kHeight * bars[i].value / most;
    if (bars[i].value > 0)
      flow.page().Rectangle(x + width * 0.2, base - height, width * 0.6, height, kBarColour);
    flow.page().Text(x + width / 2, base - height - 1.5, bars[i].valueText, 9, false,
                     Align::Centre);
    flow.page().Text(x + width / 2, base + 5, bars[i].label, 9, false, Align::Centre);
  }
  flow.page().Line(flow.left(), base, flow.right(), base, 0.3);
  flow.y = base + 10;
}

void PaintTitle(Flow &flow, const ClassSet &set, const ClassMarks &marks) {
  const SetOptions &options = set.options;
  flow.page().Text(flow.left(), flow.y, QStringLiteral("Class report: Vorlane class sheets"), 15,
                   true);
  flow.y += 7;
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : marks.sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  flow.page().Text(flow.left(), flow.y,
                   QStringLiteral("Set code %1, %2 pupils, %3 exercises a sheet. %4 sheets marked: "
                                  "%5 answers right of %6 done.")
                       .arg(Text(SetCodeText(options)))
                       .arg(options.pupils)
                       .arg(options.exercises)
                       .arg(marks.sheets.size())
                       .arg(right)
                       .arg(done),
                   9.5);
  flow.y += 3;
}

// Each pupil on one line, in three columns that fill down before across.
void PaintPupils(Flow &flow, const ClassMarks &marks) {
  flow.Heading(QStringLiteral("Pupils: right and done"));
  constexpr double kRow = 5;
  constexpr int kColumns = 3;
  const double columnWidth = (flow.right() - flow.left()) / kColumns;
  std::size_t next = 0;
  while (next < marks.sheets.size()) {
    flow.Need(2 * kRow);
    const auto rowsHere = static_cast<std::size_t>((flow.bottom() - flow.y) / kRow) - 1;
    const std::size_t left = marks.sheets.size() - next;
    const std::size_t rows = std::min(rowsHere, (left + kColumns - 1) / kColumns);
    const std::size_t used = std::min<std::size_t>(kColumns, (left + rows - 1) / rows);
    for (std::size_t column = 0; column < used; ++column) {
      const double x = flow.left() + columnWidth * static_cast<double>(column);
      flow.page().Text(x, flow.y + 3.5, QStringLiteral("Sheet"), 8, true);
      flow.page().Text(x + 12, flow.y + 3.5, QStringLiteral("Name"), 8, true);
      flow.page().Text(x + columnWidth - 16, flow.y + 3.5, QStringLiteral("Right"), 8, true,
                       Align::Right);
      flow.page().Text(x + columnWidth - 4, flow.y + 3.5, QStringLiteral("Done"), 8, true,
                       Align::Right);
    }
    const double top = flow.y + kRow;
    for (std::size_t i = 0; i < rows * kColumns && next < marks.sheets.size(); ++i, ++next) {
      const MarkedSheet &sheet = marks.sheets[next];
      const double x = flow.left() + columnWidth * static_cast<double>(i / rows);
      const double y = top + kRow * static_cast<double>(i % rows);
      if (i % rows % 2 == 1) flow.page().Rectangle(x, y, columnWidth - 2, kRow, kStripe);
      flow.page().Text(x + 1, y + 3.6, QString::number(sheet.sheet), 9);
      flow.page().Text(x + 12, y + 3.6, flow.Fitted(Text(sheet.name), 9, columnWidth - 42), 9);
      flow.page().Text(x + columnWidth - 16, y + 3.6, QString::number(sheet.right), 9, true,
                       Align::Right);
      flow.page().Text(x + columnWidth - 4, y + 3.6, QString::number(sheet.done), 9, false,
                       Align::Right);
    }
    flow.y = top + kRow * static_cast<double>(rows) + 2;
  }
}

void PaintRightPerExercise(Flow &flow, const ClassMarks &marks) {
  flow.Heading(QStringLiteral("Right per exercise"));
  std::vector<Bar> bars;
  for (int i = 0; i < marks.exercises; ++i) {
    const auto at = static_cast<std::size_t>(i);
    bars.push_back({QStringLiteral("Exercise %1").arg(i + 1), marks.rightPerExercise[at],
                    QStringLiteral("%1 of %2 right")
                        .arg(marks.rightPerExercise[at])
                        .arg(marks.answeredPerExercise[at])});
  }
  HorizontalBars(flow, bars, 24);
}

void PaintSlips(Flow &flow, const ClassMarks &marks) {
  flow.Heading(QStringLiteral("Slips: how often each occurred"));
  std::vector<Bar> bars;
  for (const Slip slip : kSlips) {
    const int count = marks.slipCounts[static_cast<std::size_t>(slip)];
    bars.push_back({Text(SlipName(slip)), count, QString::number(count)});
  }
  HorizontalBars(flow, bars, 32);
}

void PaintMisses(Flow &flow, const ClassMarks &marks, std::string_view separator) {
  flow.Heading(QStringLiteral("Answers that missed: how far off (cm)"), kColumnChartHeight);
  const auto bands = MissBands(marks);
  const auto edge = [&](double cm) { return Text(FixedText(Real(cm), 0, separator)); };
  std::vector<Bar> bars;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    QString label;
    if (i == 0) {
      label = QStringLiteral("up to %1").arg(edge(kMissBandEdges[0]));
    } else if (i == bands.size() - 1) {
      label = QStringLiteral("over %1").arg(edge(kMissBandEdges[i - 1]));
    } else {
      label = QStringLiteral("%1 to %2").arg(edge(kMissBandEdges[i - 1]), edge(kMissBandEdges[i]));
    }
    bars.push_back({label, bands[i], QString::number(bands[i])});
  }
  VerticalBars(flow, bars);
}

void PaintPupilTables(Flow &flow, const ClassMarks &marks) {
  constexpr double kRow = kAnswerRow;
  const double columns[] = {0, 16, 36, 78, 150};
  for (const MarkedSheet &sheet : marks.sheets) {
    flow.Need(PupilTableHeight(sheet.answers.size()));
    flow.y += 4;
    const QString name = sheet.name.empty() ? QString() : QStringLiteral(": ") + Text(sheet.name);
    flow.page().Text(flow.left(), flow.y,
                     flow.Fitted(QStringLiteral("Sheet %1").arg(sheet.sheet) + name, 10.5,
                                 flow.right() - flow.left() - 45, true),
                     10.5, true);
    flow.page().Text(flow.right(), flow.y,
                     QStringLiteral("%1 right, %2 done").arg(sheet.right).arg(sheet.done), 9.5,
                     false, Align::Right);
    flow.y += 1.5;
    const QString titles[] = {QStringLiteral("Exercise"), QStringLiteral("Crossing"),
                              QStringLiteral("Answer"), QStringLiteral("Verdict"),
                              QStringLiteral("Slip")};
    for (std::size_t c = 0; c < std::size(titles); ++c)
      flow.page().Text(flow.left() + columns[c], flow.y + 3.4, titles[c], 8, true);
    flow.y += kRow;
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleColour);
    for (const MarkedAnswer &answer : sheet.answers) {
      const auto cell = [&](int c, const QString &text, bool bold = false) {
        const double width =
            (c + 1 < 5 ? columns[c + 1] : flow.right() - flow.left()) - columns[c] - 2;
        flow.page().Text(flow.left() + columns[c], flow.y + 3.4,
                         flow.Fitted(text, 8.5, width, bold), 8.5, bold);
      };
      cell(0, QString::number(answer.exercise));
      cell(1,
           QStringLiteral("(%1, %2)").arg(Whole(answer.crossPoint.X), Whole(answer.crossPoint.Y)));
      if (answer.slip != Slip::Unanswered)
        cell(2,
             QStringLiteral("X %1   Y %2").arg(Text(answer.x).trimmed(), Text(answer.y).trimmed()));
      cell(3, Text(answer.verdict));
      cell(4, Text(SlipName(answer.slip)), answer.slip != Slip::Right);
      flow.y += kRow;
    }
    flow.page().Line(flow.left(), flow.y, flow.right(), flow.y, 0.2, kRuleColour);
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

void PaintClassReport(QPagedPaintDevice &device, const ClassSet &set, const ClassMarks &marks,
                      std::string_view separator) {
  const QPageSize size(set.options.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  device.setPageLayout(
      QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  PageCanvas page(device);
  Flow flow(page);
  PaintTitle(flow, set, marks);
  PaintPupils(flow, marks);
  PaintRightPerExercise(flow, marks);
  PaintSlips(flow, marks);
  PaintMisses(flow, marks, separator);
  flow.Heading(QStringLiteral("Each pupil's answers"),
               PupilTableHeight(static_cast<std::size_t>(marks.exercises)));
  PaintPupilTables(flow, marks);
}

}  // namespace vorlane::sheets

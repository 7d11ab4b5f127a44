// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_drawing.h"

#include "sans_fonts.h"
#include "text_measure.h"

namespace vorlane::sheets {

// Collects a page's lines, boxes, dots and texts as items in the order they are drawn, without
// painting anything. Positions are stored as given, except that Text works out alignment first and
// stores where each stretch starts. The page keeps filling until Clear empties it, so a finished
// page must be used before that.
PageDrawing::PageDrawing(double widthMm, double heightMm) : page_{widthMm, heightMm, {}} {}

void PageDrawing::Line(double x1, double y1, double x2, double y2, double widthMm,
                       std::uint8_t grey) {
  page_.items.emplace_back(LineItem{x1, y1, x2, y2, widthMm, grey});
}

void PageDrawing::Rectangle(double x, double y, double width, double height, std::uint8_t grey) {
  page_.items.emplace_back(RectangleItem{x, y, width, height, grey});
}

void PageDrawing::Frame(double x, double y, double width, double height, double lineMm) {
  page_.items.emplace_back(FrameItem{x, y, width, height, lineMm});
}

void PageDrawing::Dot(double x, double y, double radiusMm) {
  page_.items.emplace_back(DotItem{x, y, radiusMm});
}

double PageDrawing::TextWidth(std::string_view text, double points, bool bold) {
  return TextWidthMm(text, points, bold);
}

double PageDrawing::Ascent(double points, bool bold) {
  return SansFace(bold).AscentMm(points);
}

double PageDrawing::Descent(double points, bool bold) {
  return SansFace(bold).DescentMm(points);
}

double PageDrawing::Text(double x, double y, std::string text, double points, bool bold,
                         Align align) {
  // Must come before the text is moved into its item below.
  std::vector<TextRun> runs = TextRuns(text, points, bold);
  if (runs.size() <= 1) {  // the text as given, without copying it
    // A text with no runs still gets an item, of width 0 and in face 0.
    const double width = runs.empty() ? 0 : runs.front().widthMm;
    if (align == Align::Centre) x -= width / 2;
    if (align == Align::Right) x -= width;
    page_.items.emplace_back(
        TextItem{x, y, points, bold, std::move(text), runs.empty() ? 0 : runs.front().face});
    return width;
  }
  double width = 0;
  for (const TextRun &run : runs) width += run.widthMm;
  if (align == Align::Centre) x -= width / 2;
  if (align == Align::Right) x -= width;
  // Runs of 10 and 5 mm aligned right at x = 100 start at 85 and 95. Alignment uses the width of
  // the whole text, so the stretches stay joined.
  for (TextRun &run : runs) {
    page_.items.emplace_back(TextItem{x, y, points, bold, std::move(run.text), run.face});
    x += run.widthMm;
  }
  return width;
}

}  // namespace vorlane::sheets

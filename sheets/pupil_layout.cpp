// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_layout.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "sheet_paper.h"

namespace vorlane::sheets {

namespace {

using Align = PageDrawing::Align;

// Where A stands on the page, and the grid's size, in millimetres. The grid goes from
// A up and to the right; the page's y runs downwards.
constexpr double kGridLeft = 16;
constexpr double kGridBottomMargin = 12;
constexpr double kGridWidth = 200;
constexpr double kGridHeight = 180;
constexpr double kColumnGap = 7;

// The check bars stand on the margins, as far from the paper's edges as each other.
constexpr double kBarInset = kPageMargin;
constexpr double kBarLength = 100;
constexpr double kBarWidth = 2;

// No text that a pupil reads is smaller.
constexpr double kLeastPoints = 9;
constexpr double kMmPerPoint = 25.4 / 72;

double BaseY(const PageDrawing &page) {
  return page.heightMm() - kGridBottomMargin;
}

double GridTop(const PageDrawing &page) {
  return BaseY(page) - kGridHeight;
}

void PaintGrid(PageDrawing &page) {
  const double baseY = BaseY(page);
  const auto pageX = [](int cm) { return kGridLeft + 10.0 * cm; };
  const auto pageY = [baseY](int cm) { return baseY - 10.0 * cm; };
  for (int x = 0; x <= 20; ++x) page.Line(pageX(x), pageY(0), pageX(x), pageY(18), 0.2, kGridGrey);
  for (int y = 1; y <= 18; ++y) page.Line(pageX(0), pageY(y), pageX(20), pageY(y), 0.2, kGridGrey);
  page.Line(pageX(0), pageY(0), pageX(20), pageY(0), 0.7);

  // Below the dots of A and B and above the bottom margin.
  for (int x = 0; x <= 20; ++x)
    page.Text(pageX(x), baseY + 4.2, std::to_string(x), kLeastPoints, false, Align::Centre);
  for (int y = 0; y <= 18; ++y)
    page.Text(kGridLeft - 1.8, pageY(y) + 1.1, std::to_string(y), kLeastPoints, false,
              Align::Right);

  page.Dot(pageX(0), pageY(0), 1.1);
  page.Dot(pageX(20), pageY(0), 1.1);
  page.Text(pageX(0) + 1.6, pageY(0) - 1.8, "A", 12, true);
  page.Text(pageX(20) - 1.6, pageY(0) - 1.8, "B", 12, true, Align::Right);
}

// The baseline of the check bars' note: its top on the top margin, beside the top bar.
double BarNoteBaseline() {
  return kPageMargin + PageDrawing::Ascent(kLeastPoints);
}

// A printer may scale one direction and not the other, so there is a bar for each: along
// the top, and up the left beside Y = 0 to 10.
void PaintCheckBars(PageDrawing &page) {
  page.Rectangle(kGridLeft, kBarInset, kBarLength, kBarWidth, kBlack);
  page.Rectangle(kBarInset, BaseY(page) - kBarLength, kBarWidth, kBarLength, kBlack);
  page.Text(kGridLeft + kBarLength + 4, BarNoteBaseline(),
            "Both black bars are 10 cm long. If they are not, print at actual size (100%).",
            kLeastPoints);
}

// Two lines under the top bar and its note, as wide as the grid at most, as close as they
// must be to clear the grid (on A4 single spaced): the colours are for a sheet whose
// exercises share one grid.
void PaintInstructions(PageDrawing &page, bool sharedGrid) {
  const std::string lines[] = {
      sharedGrid ? "Draw each angle above AB at the point named by its middle letter (BAC at A, "
                   "ABD at B), in a different colour for each exercise."
                 : "Draw each angle above AB at the point named by its middle letter (BAC at A, "
                   "ABD at B).",
      "Read where the arms cross to the nearest square and write X and Y. Your teacher ticks "
      "the box by each right answer.",
  };
  constexpr double kClearOfTheGrid = 0.3;
  const double from = BarNoteBaseline();
  const double room = GridTop(page) - kClearOfTheGrid - PageDrawing::Descent(kLeastPoints) - from;
  const double pitch =
      std::min(kLeastPoints * kMmPerPoint * 1.2, room / static_cast<double>(std::size(lines)));
  double y = from;
  for (const std::string &line : lines) {
    y += pitch;
    page.Text(kGridLeft, y, line, kLeastPoints);
  }
}

// A label and a line to write on after it, up to `right`.
void PaintField(PageDrawing &page, double x, double y, double right, std::string label) {
  const double width = page.Text(x, y, std::move(label), 10);
  page.Line(x + width + 1.5, y + 0.6, right, y + 0.6, 0.2);
}

// A box for the teacher to write the pupil's score in, "__ / K", reaching 2.2 mm below the
// baseline.
void PaintScoreBox(PageDrawing &page, double right, double baseline, int exercises) {
  std::string outOf = "/ " + std::to_string(exercises);
  const double width = 9 + PageDrawing::TextWidth(outOf, 10, true) + 2;
  const double height = 7.5;
  const double top = baseline - 5.3;
  page.Frame(right - width, top, width, height, 0.3);
  page.Line(right - width + 1.5, baseline + 0.6, right - width + 8, baseline + 0.6, 0.2);
  page.Text(right - 1.5, baseline, std::move(outOf), 10, true, Align::Right);
}

// The column's width, in millimetres, from which Class and Date share a line: on A4's 67 mm
// each has over 20 mm to write on; on Letter's 49 mm Class would have 14.
constexpr double kFieldsSideBySide = 60;
// From one field's line to the next, room for a pupil's hand.
constexpr double kFieldPitch = 6.5;

struct Column {
  double left;
  double right;
};

// "Set code EZN2-NSKA, page 2 of 5", on a line of its own after the score box: broken after
// the comma where the column is too narrow for it, as on Letter with ten pages to a sheet.
double PaintSetCode(PageDrawing &page, const Column &column, const SetOptions &options,
                    int pageOfSheet, double y) {
  std::string code = SetCodeLine(options);
  if (PagesPerSheet(options) > 1) {
    code += ",";
    std::string pageLine =
        "page " + std::to_string(pageOfSheet) + " of " + std::to_string(PagesPerSheet(options));
    if (PageDrawing::TextWidth(code + " " + pageLine, kLeastPoints) <= column.right - column.left) {
      code += " " + pageLine;
    } else {
      page.Text(column.left, y, std::move(code), kLeastPoints);
      y += kLeastPoints * kMmPerPoint * 1.2;
      code = std::move(pageLine);
    }
  }
  page.Text(column.left, y, std::move(code), kLeastPoints);
  return y;
}

// The title on the top margin, right of the bars' note; under it the pupil's and teacher's
// fields, and which sheet and page this is. Returns where the exercises may start.
double PaintFields(PageDrawing &page, const Column &column, const SetOptions &options,
                   const Sheet &sheet, int pageOfSheet) {
  double y = kPageMargin + PageDrawing::Ascent(11, true);
  page.Text(column.right, y, "Vorlane class sheet", 11, true, Align::Right);
  y += kFieldPitch;
  PaintField(page, column.left, y, column.right, "Name:");
  y += kFieldPitch;
  // Beside each other where the column leaves each room for a class's name and a date.
  if (column.right - column.left >= kFieldsSideBySide) {
    const double middle = column.left + (column.right - column.left) * 0.55;
    PaintField(page, column.left, y, middle - 2, "Class:");
    PaintField(page, middle, y, column.right, "Date:");
  } else {
    PaintField(page, column.left, y, column.right, "Class:");
    y += kFieldPitch;
    PaintField(page, column.left, y, column.right, "Date:");
  }
  y += 7.5;  // the score box's top clear of the line above
  page.Text(column.left, y,
            "Sheet " + std::to_string(sheet.number) + " of " + std::to_string(options.pupils), 10,
            true);
  if (pageOfSheet == 1) PaintScoreBox(page, column.right, y, options.exercises);
  y += 2.2 + 0.6 + PageDrawing::Ascent(kLeastPoints);
  y = PaintSetCode(page, column, options, pageOfSheet, y);
  return y + PageDrawing::Descent(kLeastPoints) + 1.5;
}

// The size of the exercises' texts: as large as their share of the column allows, an
// exercise alone on its page larger still, and never below the least; with the indent of
// their lines, wide enough for the page's last number.
struct ExerciseType {
  double points;
  double line;  // from one baseline to the next
  double indent;
};

ExerciseType ExerciseTypeFor(const Column &column, std::size_t last, std::size_t count,
                             double block) {
  constexpr double kIndent = 6;
  constexpr double kAfterNumber = 1.5;
  double line = std::min(count == 1 ? 7.0 : 5.2, block / 4.4);
  double points = line / kMmPerPoint * 0.78;
  const double width = column.right - column.left;
  const double number = PageDrawing::TextWidth(std::to_string(last) + ".", 1, true);
  const double angles = PageDrawing::TextWidth("Draw ABD 88 degrees", 1, true);
  const double fits =
      std::min((width - kIndent) / angles, (width - kAfterNumber) / (number + angles));
  if (fits < points) {
    line *= fits / points;
    points = fits;
  }
  points = std::max(points, kLeastPoints);
  return {points, line, std::max(kIndent, number * points + kAfterNumber)};
}

// The exercises numbered from `first`, each with its angles, a place for the crossing and
// a box for the teacher's tick beside it, from `top` down to the bottom margin.
void PaintExercises(PageDrawing &page, const Column &column, const Sheet &sheet, std::size_t first,
                    std::size_t count, double top) {
  const double left = column.left;
  const double right = column.right;
  const double bottom = page.heightMm() - kPageMargin;
  const double block = std::min(30.0, (bottom - top) / static_cast<double>(count));
  const auto [points, line, indent] = ExerciseTypeFor(column, first + count, count, block);
  const double tick = std::min(4.5, line * 1.1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t number = first + i;
    const SheetExercise &exercise = sheet.exercises[number];
    double at = top + block * static_cast<double>(i) + PageDrawing::Ascent(points, true);
    page.Text(left, at, std::to_string(number + 1) + ".", points, true);
    page.Text(left + indent, at, exercise.bacText, points, true);
    at += line;
    page.Text(left + indent, at, exercise.abdText, points, true);
    at += line;
    page.Text(left + indent, at, "I think they cross at", points);
    at += line * 1.15;
    page.Frame(left, at + 0.5 - tick, tick, tick, 0.25);
    const double xWidth = page.Text(left + indent, at, "X =", points);
    const double blank = (right - left - indent) / 2 - xWidth - 3;
    const double yAt = left + indent + (right - left - indent) / 2;
    page.Line(left + indent + xWidth + 1, at + 0.5, left + indent + xWidth + 1 + blank, at + 0.5,
              0.15);
    const double yWidth = page.Text(yAt, at, "Y =", points);
    page.Line(yAt + yWidth + 1, at + 0.5, right, at + 0.5, 0.15);
  }
}

void PaintPupilPage(PageDrawing &page, const SetOptions &options, const Sheet &sheet,
                    int pageOfSheet) {
  PaintCheckBars(page);
  PaintInstructions(page, options.layout != Layout::OnePerPage && options.exercises > 1);
  PaintGrid(page);
  const Column column{kGridLeft + kGridWidth + kColumnGap, page.widthMm() - kPageMargin};
  const double top = PaintFields(page, column, options, sheet, pageOfSheet);
  if (options.layout == Layout::OnePerPage)
    PaintExercises(page, column, sheet, static_cast<std::size_t>(pageOfSheet - 1), 1, top);
  else
    PaintExercises(page, column, sheet, 0, sheet.exercises.size(), top);
}

}  // namespace

void LayOutPupilPages(const ClassSet &set, const PageSink &sink) {
  const PageSize size = SheetPageSize(set.options.paper);
  PageDrawing page(size.widthMm, size.heightMm);
  const int perSheet = PagesPerSheet(set.options);
  for (const Sheet &sheet : set.sheets) {
    for (int pageOfSheet = 1; pageOfSheet <= perSheet; ++pageOfSheet) {
      page.Clear();
      PaintPupilPage(page, set.options, sheet, pageOfSheet);
      sink(page.page());
    }
  }
}

int PupilPages(const ClassSet &set) {
  return set.options.pupils * PagesPerSheet(set.options);
}

}  // namespace vorlane::sheets

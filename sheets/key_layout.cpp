// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_layout.h"

#include <algorithm>

#include "number_text.h"
#include "sheet_paper.h"

namespace vorlane::sheets {

namespace {

using Align = PageDrawing::Align;

constexpr std::uint8_t kStripeGrey = 236;

// The key's table: a row per sheet, a column per exercise.
struct KeyTable {
  static constexpr double kTop = 37;
  static constexpr double kHeader = 7;
  static constexpr double kRow = 10;
  static constexpr double kFooter = 12;
  static constexpr double kLabelWidth = 24;

  static int RowsPerPage(double pageHeight) {
    return static_cast<int>((pageHeight - kTop - kHeader - kFooter) / kRow);
  }
};

std::string Counted(int count, const std::string &one, const std::string &many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void PaintKeyHeading(PageDrawing &page, const SetOptions &options, int pageNumber, int pages) {
  const double left = kPageMargin + 3;
  const double right = page.widthMm() - kPageMargin - 3;
  page.Text(left, 16, "TEACHER'S KEY", 26, true);
  page.Text(right, 16, "Vorlane class sheets", 11, true, Align::Right);
  std::string about = SetCodeLine(options) + ": " + Counted(options.pupils, "pupil", "pupils") +
                      ", " + Counted(options.exercises, "exercise", "exercises") + " a sheet, " +
                      PaperTitle(options.paper) + " paper";
  if (options.layout == Layout::OnePerPage) about += ", one exercise a page";
  page.Text(left, 23, std::move(about), 10);
  page.Text(left, 28.5, "To print the same set again: " + RepeatCommand(options), 9);
  page.Text(left, 33.5,
            "Each cell: where the arms cross (X, Y), then the angles BAC and ABD in degrees.", 8);
  page.Text(page.widthMm() - kPageMargin - 3, page.heightMm() - 7,
            "Page " + std::to_string(pageNumber) + " of " + std::to_string(pages), 8, false,
            Align::Right);
}

void PaintKeyPage(PageDrawing &page, const ClassSet &set, std::size_t firstSheet,
                  std::size_t count) {
  const double left = kPageMargin + 3;
  const double right = page.widthMm() - kPageMargin - 3;
  const int exercises = set.options.exercises;
  const double cell = std::min(30.0, (right - left - KeyTable::kLabelWidth) / exercises);
  const auto cellX = [&](int column) { return left + KeyTable::kLabelWidth + cell * column; };

  double y = KeyTable::kTop;
  page.Text(left + 1, y + 5, "Sheet", 9, true);
  for (int column = 0; column < exercises; ++column)
    page.Text(cellX(column) + 1.5, y + 5, "Exercise " + std::to_string(column + 1), 8, true);
  y += KeyTable::kHeader;
  page.Line(left, y, cellX(exercises), y, 0.4);

  const double anglePoints =
      std::min(7.5, 7.5 * (cell - 3) / PageDrawing::TextWidth("BAC 88°  ABD 88°", 7.5));
  for (std::size_t row = 0; row < count; ++row) {
    const Sheet &sheet = set.sheets[firstSheet + row];
    if (row % 2 == 1) page.Rectangle(left, y, cellX(exercises) - left, KeyTable::kRow, kStripeGrey);
    page.Text(left + 1, y + 4.6, "Sheet " + std::to_string(sheet.number), 10, true);
    for (int column = 0; column < exercises; ++column) {
      const SheetExercise &exercise = sheet.exercises[static_cast<std::size_t>(column)];
      page.Text(cellX(column) + 1.5, y + 4.6,
                "(" + WholeText(exercise.CrossPoint.X, ".") + ", " +
                    WholeText(exercise.CrossPoint.Y, ".") + ")",
                10, true);
      page.Text(cellX(column) + 1.5, y + 8.4,
                "BAC " + WholeText(exercise.AngleBAC, ".") + "°  ABD " +
                    WholeText(exercise.AngleABD, ".") + "°",
                anglePoints);
    }
    y += KeyTable::kRow;
  }
  for (int column = 0; column <= exercises; ++column)
    page.Line(cellX(column), KeyTable::kTop, cellX(column), y, 0.2, kGridGrey);
  page.Line(left, y, cellX(exercises), y, 0.4);
}

}  // namespace

void LayOutAnswerKey(const ClassSet &set, const PageSink &sink) {
  const PageSize size = SheetPageSize(set.options.paper);
  PageDrawing page(size.widthMm, size.heightMm);
  const auto rows = static_cast<std::size_t>(KeyTable::RowsPerPage(size.heightMm));
  const int pages = AnswerKeyPages(set);
  for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
    page.Clear();
    const std::size_t first = rows * static_cast<std::size_t>(pageNumber - 1);
    PaintKeyHeading(page, set.options, pageNumber, pages);
    PaintKeyPage(page, set, first, std::min(rows, set.sheets.size() - first));
    sink(page.page());
  }
}

int AnswerKeyPages(const ClassSet &set) {
  const int rows = KeyTable::RowsPerPage(SheetPageSize(set.options.paper).heightMm);
  return (static_cast<int>(set.sheets.size()) + rows - 1) / rows;
}

}  // namespace vorlane::sheets

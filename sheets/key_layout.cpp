// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cell_text.h"
#include "count_words.h"
#include "message.h"
#include "number_text.h"
#include "sheet_paper.h"

namespace vorlane::sheets {

namespace {

using Align = PageDrawing::Align;
using catalogue::Say;

constexpr std::uint8_t kStripeGrey = 236;

// No text on the key is smaller: it is read at arm's length while marking.
constexpr double kLeastPoints = 7;
constexpr double kMmPerPoint = 25.4 / 72;

// The key's table: a row per sheet, a column per exercise.
struct KeyTable {
  static constexpr double kTop = 37;
  static constexpr double kHeader = 7;
  static constexpr double kRow = 10;
  static constexpr double kFooter = 12;
  static constexpr double kLabelWidth = 24;
  // Between a cell's left line and its texts, and as much clear of its right line.
  static constexpr double kInset = 1.5;
  static constexpr double kAnglePoints = 7.5;

  static int RowsPerPage(double pageHeight) {
    return static_cast<int>((pageHeight - kTop - kHeader - kFooter) / kRow);
  }
};

// Every text on the key, in the set's language.
std::string Words(const SetOptions &options, const catalogue::Message &message) {
  return catalogue::Worded(message, options.language);
}

// A text in the cell from `top`, `height` high: on one line on `baseline`, or on two lines
// in the cell's middle.
void PaintInCell(PageDrawing &page, double x, double top, double height, double baseline,
                 const CellText &text, bool bold) {
  if (text.lines.size() == 1) {
    page.Text(x, baseline, text.lines.front(), text.points, bold);
    return;
  }
  const double pitch = text.points * kMmPerPoint * 1.15;
  const double ascent = PageDrawing::Ascent(text.points, bold);
  const double tall = ascent + pitch + PageDrawing::Descent(text.points, bold);
  double y = top + (height - tall) / 2 + ascent;
  for (const std::string &line : text.lines) {
    page.Text(x, y, line, text.points, bold);
    y += pitch;
  }
}

}  // namespace

catalogue::Message KeySetLine(const SetOptions &options) {
  const catalogue::Message code = Say("Set code %1", SetCodeText(options));
  const catalogue::Message pupils = PupilsCount(options.pupils);
  const catalogue::Message exercises = ExercisesCount(options.exercises);
  const catalogue::Message paper = PaperTitle(options.paper);
  const bool onePerPage = options.layout == Layout::OnePerPage;
  return onePerPage
             // TRANSLATORS: the key's line about its set: %1 is "Set code …", %2 the pupils,
             // %3 the exercises a sheet, %4 the paper's size ("A4", "US Letter").
             ? Say("%1: %2, %3, %4 paper, one exercise a page", code, pupils, exercises, paper)
             // TRANSLATORS: as above, for a set with a sheet's exercises all on one page.
             : Say("%1: %2, %3, %4 paper", code, pupils, exercises, paper);
}

namespace {

void PaintKeyHeading(PageDrawing &page, const SetOptions &options, int pageNumber, int pages) {
  const double left = kPageMargin + 3;
  const double right = page.widthMm() - kPageMargin - 3;
  const double width = right - left;
  // TRANSLATORS: the program's name and what it makes, at the top right of the key as on
  // the heading of the teacher's page.
  const std::string program = Words(options, Say("Vorlane class sheets"));
  const double programPoints = FittedPoints(program, 11, true, width / 2, kLeastPoints);
  const double programWidth = page.Text(right, 16, program, programPoints, true, Align::Right);
  // TRANSLATORS: the title of the teacher's table of every sheet's answers, in capitals.
  const std::string title = Words(options, Say("TEACHER'S KEY"));
  page.Text(left, 16, title, FittedPoints(title, 26, true, width - programWidth - 6, kLeastPoints),
            true);
  const std::string about = Words(options, KeySetLine(options));
  page.Text(left, 23, about, FittedPoints(about, 10, false, width, kLeastPoints));
  const std::string again = Words(
      // TRANSLATORS: %1 is the command a teacher types to make the same set again, as it is.
      options, Say("To print the same set again: %1", RepeatCommand(options)));
  page.Text(left, 28.5, again, FittedPoints(again, 9, false, width, kLeastPoints));
  const std::string cell =
      Words(options,
            // TRANSLATORS: how to read the key's cells. The arms are the angles' sides, drawn
            // until they cross; BAC and ABD are the angles' names, kept as they are.
            Say("Each cell: where the arms cross (X, Y), then the angles BAC and ABD in degrees."));
  page.Text(left, 33.5, cell, FittedPoints(cell, 8, false, width, kLeastPoints));
  // TRANSLATORS: the key's page number, at the foot of each page.
  const std::string footer = Words(options, Say("Page %1 of %2", pageNumber, pages));
  // Its descent clear of the bottom margin, as a PDF reader measures it too.
  page.Text(right, page.heightMm() - kPageMargin - 1, footer,
            FittedPoints(footer, 8, false, width, kLeastPoints), false, Align::Right);
}

catalogue::Message Angles(const SheetExercise &exercise) {
  // TRANSLATORS: a cell of the key: the sizes of the angles BAC and ABD in whole degrees.
  // The angles' names are kept as they are, as on the pupil's sheet.
  return Say("BAC %1°  ABD %2°", WholeText(exercise.AngleBAC, "."),
             WholeText(exercise.AngleABD, "."));
}

// How every cell shows its angles: on one line under the crossing, as large as the widest
// of the set's allows up to 7.5 points; or, where that would be below the least, each
// broken over two lines.
struct AngleType {
  bool twoLines;
  double points;
};

AngleType AngleTypeFor(const ClassSet &set, double width) {
  std::vector<std::string> texts;
  double widest = 0;
  for (const Sheet &sheet : set.sheets)
    for (const SheetExercise &exercise : sheet.exercises) {
      texts.push_back(Words(set.options, Angles(exercise)));
      widest = std::max(widest, PageDrawing::TextWidth(texts.back(), KeyTable::kAnglePoints));
    }
  if (widest * kLeastPoints <= width * KeyTable::kAnglePoints)
    return {false, Shrunk(widest, KeyTable::kAnglePoints, width, kLeastPoints)};
  double widestLine = 0;
  for (const std::string &text : texts)
    for (const std::string &line : TwoLines(text, KeyTable::kAnglePoints, false))
      widestLine = std::max(widestLine, PageDrawing::TextWidth(line, KeyTable::kAnglePoints));
  return {true, Shrunk(widestLine, KeyTable::kAnglePoints, width, kLeastPoints)};
}

// The crossing in bold, the angles under it, in the row from `top`. With the angles on two
// lines the crossing is smaller, to leave them room.
void PaintCell(PageDrawing &page, double x, double top, double width, const std::string &crossing,
               const std::string &angles, const AngleType &type) {
  if (!type.twoLines) {
    page.Text(x, top + 4.6, crossing, FittedPoints(crossing, 10, true, width, kLeastPoints), true);
    page.Text(x, top + 8.4, angles, type.points);
    return;
  }
  constexpr double kCrossingPoints = 8;
  constexpr double kLeading = 0.15;
  const double points = type.points;
  const double last = top + KeyTable::kRow - 0.3 - PageDrawing::Descent(points);
  const double first = last - PageDrawing::Ascent(points) - PageDrawing::Descent(points) - kLeading;
  const double crossingBaseline =
      first - PageDrawing::Ascent(points) - kLeading - PageDrawing::Descent(kCrossingPoints, true);
  page.Text(x, crossingBaseline, crossing,
            FittedPoints(crossing, kCrossingPoints, true, width, kLeastPoints), true);
  const std::vector<std::string> lines = TwoLines(angles, points, false);
  double y = lines.size() == 1 ? last : first;
  for (const std::string &line : lines) {
    page.Text(x, y, line, points);
    y = last;
  }
}

double CellWidth(const PageDrawing &page, int exercises) {
  const double width = page.widthMm() - 2 * (kPageMargin + 3) - KeyTable::kLabelWidth;
  return std::min(30.0, width / exercises);
}

void PaintKeyPage(PageDrawing &page, const ClassSet &set, std::size_t firstSheet, std::size_t count,
                  const AngleType &angles) {
  const SetOptions &options = set.options;
  const double left = kPageMargin + 3;
  const int exercises = options.exercises;
  const double cell = CellWidth(page, exercises);
  const double text = cell - 2 * KeyTable::kInset;
  const double label = KeyTable::kLabelWidth - 2;
  const auto cellX = [&](int column) { return left + KeyTable::kLabelWidth + cell * column; };

  double y = KeyTable::kTop;
  // TRANSLATORS: the heading of the key's column of sheets' numbers.
  const std::string sheets = Words(options, Say("Sheet"));
  PaintInCell(page, left + 1, y, KeyTable::kHeader, y + 5,
              FittedInCell(sheets, 9, true, label, kLeastPoints), true);
  for (int column = 0; column < exercises; ++column) {
    // TRANSLATORS: the heading of a column of the key; it may be broken over two lines.
    const std::string heading = Words(options, Say("Exercise %1", column + 1));
    PaintInCell(page, cellX(column) + KeyTable::kInset, y, KeyTable::kHeader, y + 5,
                FittedInCell(heading, 8, true, text, kLeastPoints), true);
  }
  y += KeyTable::kHeader;
  page.Line(left, y, cellX(exercises), y, 0.4);

  for (std::size_t row = 0; row < count; ++row) {
    const Sheet &sheet = set.sheets[firstSheet + row];
    if (row % 2 == 1) page.Rectangle(left, y, cellX(exercises) - left, KeyTable::kRow, kStripeGrey);
    // TRANSLATORS: a row of the key, the pupil's sheet with that number.
    const std::string number = Words(options, Say("Sheet %1", sheet.number));
    PaintInCell(page, left + 1, y, KeyTable::kRow, y + 4.6,
                FittedInCell(number, 10, true, label, kLeastPoints), true);
    for (int column = 0; column < exercises; ++column) {
      const SheetExercise &exercise = sheet.exercises[static_cast<std::size_t>(column)];
      const double x = cellX(column) + KeyTable::kInset;
      const std::string crossing = "(" + WholeText(exercise.CrossPoint.X, ".") + ", " +
                                   WholeText(exercise.CrossPoint.Y, ".") + ")";
      PaintCell(page, x, y, text, crossing, Words(options, Angles(exercise)), angles);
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
  const AngleType angles =
      AngleTypeFor(set, CellWidth(page, set.options.exercises) - 2 * KeyTable::kInset);
  for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
    page.Clear();
    const std::size_t first = rows * static_cast<std::size_t>(pageNumber - 1);
    PaintKeyHeading(page, set.options, pageNumber, pages);
    PaintKeyPage(page, set, first, std::min(rows, set.sheets.size() - first), angles);
    sink(page.page());
  }
}

int AnswerKeyPages(const ClassSet &set) {
  const int rows = KeyTable::RowsPerPage(SheetPageSize(set.options.paper).heightMm);
  return (static_cast<int>(set.sheets.size()) + rows - 1) / rows;
}

}  // namespace vorlane::sheets

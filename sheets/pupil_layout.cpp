// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_layout.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "message.h"
#include "number_text.h"
#include "sheet_paper.h"
#include "utf8_characters.h"

namespace vorlane::sheets {

namespace {

using Align = PageDrawing::Align;
using catalogue::Say;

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

// Every text on the sheet, in the set's language.
std::string Words(const SetOptions &options, const catalogue::Message &message) {
  return catalogue::Worded(message, options.language);
}

// The size, from `points` down to the least, at which `text` fits in `width`.
double FittedPoints(std::string_view text, double points, bool bold, double width) {
  const double wide = PageDrawing::TextWidth(text, points, bold);
  return wide <= width ? points : std::max(kLeastPoints, points * width / wide);
}

// The height of a line of text, from the top of its tallest letter to the foot of its
// lowest: lines set closer run into each other.
double LineHeight(double points) {
  return PageDrawing::Ascent(points) + PageDrawing::Descent(points);
}

// How much of `word` fits after `lead` in `width`; one character at least after no lead.
std::size_t FittingPart(const std::string &lead, std::string_view word, double points,
                        double width) {
  std::size_t fits = 0;
  for (std::size_t next = 0; next < word.size();) {
    NextCharacter(word, next);
    const bool first = fits == 0 && lead.empty();
    if (!first && PageDrawing::TextWidth(lead + std::string(word.substr(0, next)), points) > width)
      break;
    fits = next;
  }
  return fits;
}

// `text` broken between words into lines appended to `lines`, the first line of them all no
// wider than `first` and the others than `width`. A word wider than a line, as a long word in
// a narrow column, fills the line it starts on and goes on in the next.
void Wrap(const std::string &text, double points, double first, double width,
          std::vector<std::string> &lines) {
  const auto room = [&lines, first, width] { return lines.empty() ? first : width; };
  const auto fits = [points](const std::string &line, double room) {
    return PageDrawing::TextWidth(line, points) <= room;
  };
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, space - at);
    at = space + 1;
    while (!word.empty()) {
      const std::string lead = line.empty() ? "" : line + " ";
      if (fits(lead + word, room())) {
        line = lead + word;
        break;
      }
      const bool breaks = line.empty() || !fits(word, width);
      const std::size_t part = breaks ? FittingPart(lead, word, points, room()) : 0;
      if (part == 0) {
        lines.push_back(std::move(line));
      } else {
        lines.push_back(lead + word.substr(0, part));
        word.erase(0, part);
      }
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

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

// From one line of text at the least size to the next, where the room allows.
constexpr double kLineSpacing = kLeastPoints * kMmPerPoint * 1.2;

// A printer may scale one direction and not the other, so there is a bar for each: along
// the top, and up the left beside Y = 0 to 10.
constexpr double kBarNoteLeft = kGridLeft + kBarLength + 4;

std::string BarNote(const SetOptions &options) {
  // TRANSLATORS: the sheet's check of the printer's scale, beside a black bar on top of
  // the page; "actual size" as the print dialogue calls it. It shares its line with the
  // sheet's title: keep it as short as the English.
  return Words(options, Say("Both black bars are 10 cm long. If they are not, print at actual "
                            "size (100%)."));
}

void PaintCheckBars(PageDrawing &page) {
  page.Rectangle(kGridLeft, kBarInset, kBarLength, kBarWidth, kBlack);
  page.Rectangle(kBarInset, BaseY(page) - kBarLength, kBarWidth, kBarLength, kBlack);
}

struct Column {
  double left;
  double right;
  double width() const { return right - left; }
};

// The pupil's instructions: how to draw the angles, with colours for a sheet whose exercises
// share one grid, and how to read and write the answer.
struct Instructions {
  std::string draw;
  std::string read;
};

Instructions InstructionsFor(const SetOptions &options, bool sharedGrid) {
  // TRANSLATORS: the pupil's instructions on the sheet. A and B are the ends of the base
  // line AB; BAC and ABD are the angles' names, kept as they are.
  std::string draw =
      Words(options, sharedGrid ? Say("Draw each angle above AB at the point named by its middle "
                                      "letter (BAC at A, ABD at B), in a different colour for each "
                                      "exercise.")
                                : Say("Draw each angle above AB at the point named by its middle "
                                      "letter (BAC at A, ABD at B)."));
  // TRANSLATORS: the arms are the angles' sides, drawn until they cross; the box is the one
  // beside each exercise.
  std::string read = Words(options, Say("Read where the arms cross to the nearest square "
                                        "and write X and Y. Your teacher ticks the box by "
                                        "each right answer."));
  return {std::move(draw), std::move(read)};
}

// On the top margin at the column's right.
std::string Title(const SetOptions &options) {
  // TRANSLATORS: the pupil's sheet's title; Vorlane is the program's name.
  return Words(options, Say("Vorlane class sheet"));
}

constexpr double kClearOfTheTitle = 3;

// From the note's baseline down to the lowest baseline that clears the grid.
double RoomUnderTheNote(const PageDrawing &page) {
  constexpr double kClearOfTheGrid = 0.3;
  return GridTop(page) - kClearOfTheGrid - PageDrawing::Descent(kLeastPoints) - BarNoteBaseline();
}

// The lines above the grid at 9 points: the note's and those under it, two on A4, three on
// Letter.
std::size_t LinesAboveTheGrid(const PageDrawing &page) {
  return 1 + static_cast<std::size_t>(RoomUnderTheNote(page) / LineHeight(kLeastPoints));
}

// The texts above the grid, line by line: the bars' note on the top margin beside the top
// bar, up to the title at its least, and under it the instructions, as wide as the grid;
// and what goes to the head of the column instead.
struct TopTexts {
  std::vector<std::string> aboveTheGrid;
  std::vector<std::string> inTheColumn;
};

// Each text starts a line of its own, or runs on after the one before; the answer's
// instructions stay above the grid, or go to the column, above the exercises they speak of.
struct Arrangement {
  bool runOn;
  bool readInTheColumn;
};

TopTexts Arranged(const SetOptions &options, const Column &column, bool sharedGrid,
                  Arrangement arrangement) {
  const Instructions instructions = InstructionsFor(options, sharedGrid);
  std::vector<std::string> texts{BarNote(options), instructions.draw};
  if (!arrangement.readInTheColumn) texts.push_back(instructions.read);
  if (arrangement.runOn) {
    for (std::size_t i = 1; i < texts.size(); ++i) texts[0] += " " + texts[i];
    texts.resize(1);
  }
  const double title = PageDrawing::TextWidth(Title(options), kLeastPoints, true);
  const double besideTheBar = column.right - kClearOfTheTitle - title - kBarNoteLeft;
  TopTexts lines;
  for (const std::string &text : texts)
    Wrap(text, kLeastPoints, besideTheBar, kGridWidth, lines.aboveTheGrid);
  if (arrangement.readInTheColumn)
    Wrap(instructions.read, kLeastPoints, column.width(), column.width(), lines.inTheColumn);
  return lines;
}

// How far the answer's line stands under the one before it, in lines.
constexpr double kAnswerLine = 1.15;

// The height of an exercise's texts: its angles, its answer's words and the answer's line.
double ExerciseHeight(double points, double line) {
  return PageDrawing::Ascent(points, true) + (2 + kAnswerLine) * line +
         PageDrawing::Descent(points);
}

// Each exercise's share of the column from `top` down to the bottom margin, 30 mm at most.
double ExerciseBlock(const PageDrawing &page, double top, std::size_t count) {
  const double bottom = page.heightMm() - kPageMargin;
  return std::min(30.0, (bottom - top) / static_cast<double>(count));
}

bool ExercisesFit(const PageDrawing &page, double top, std::size_t count) {
  return ExerciseHeight(kLeastPoints, LineHeight(kLeastPoints)) <= ExerciseBlock(page, top, count);
}

// Under the column's lines, as under the set code.
constexpr double kAfterColumnText = 1.5;

double ColumnTextHeight(const std::vector<std::string> &lines) {
  if (lines.empty()) return 0;
  return LineHeight(kLeastPoints) + kLineSpacing * static_cast<double>(lines.size() - 1) +
         kAfterColumnText;
}

// The first arrangement that leaves every text and exercise its room: each text on lines of
// its own above the grid, as in English, German, French and Spanish; or the answer's
// instructions in the column; or the texts run on; or both.
TopTexts TopTextsFor(const PageDrawing &page, const SetOptions &options, const Column &column,
                     bool sharedGrid, double exercisesTop, std::size_t exercises) {
  constexpr Arrangement kArrangements[] = {
      {false, false}, {false, true}, {true, false}, {true, true}};
  TopTexts texts;
  for (const Arrangement arrangement : kArrangements) {
    texts = Arranged(options, column, sharedGrid, arrangement);
    if (texts.aboveTheGrid.size() <= LinesAboveTheGrid(page) &&
        ExercisesFit(page, exercisesTop + ColumnTextHeight(texts.inTheColumn), exercises))
      return texts;
  }
  return texts;
}

// The note's first line on the top margin, and the lines under it as close as they must be
// to clear the grid (on A4 single spaced). Returns where the first line ends.
double PaintAboveTheGrid(PageDrawing &page, const std::vector<std::string> &lines) {
  double y = BarNoteBaseline();
  const double noteRight = kBarNoteLeft + page.Text(kBarNoteLeft, y, lines.front(), kLeastPoints);
  const double pitch =
      std::min(kLineSpacing, RoomUnderTheNote(page) / static_cast<double>(lines.size() - 1));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    y += pitch;
    page.Text(kGridLeft, y, lines[i], kLeastPoints);
  }
  return noteRight;
}

// The title on the top margin at the column's right, clear of the note on its line.
void PaintTitle(PageDrawing &page, const Column &column, const SetOptions &options,
                double noteRight) {
  const std::string title = Title(options);
  const double y = kPageMargin + PageDrawing::Ascent(11, true);
  page.Text(column.right, y, title,
            FittedPoints(title, 11, true, column.right - noteRight - kClearOfTheTitle), true,
            Align::Right);
}

// Lines at the head of the column, under the set code. Returns where the exercises may start.
double PaintInTheColumn(PageDrawing &page, const Column &column,
                        const std::vector<std::string> &lines, double top) {
  if (lines.empty()) return top;
  double y = top + PageDrawing::Ascent(kLeastPoints);
  for (const std::string &line : lines) {
    page.Text(column.left, y, line, kLeastPoints);
    y += kLineSpacing;
  }
  return top + ColumnTextHeight(lines);
}

// A label and a line to write on after it, up to `right`.
void PaintField(PageDrawing &page, double x, double y, double right, std::string label) {
  const double points = FittedPoints(label, 10, false, (right - x) * 0.6);
  const double width = page.Text(x, y, std::move(label), points);
  page.Line(x + width + 1.5, y + 0.6, right, y + 0.6, 0.2);
}

// A box for the teacher to write the pupil's score in, "__ / K", reaching 2.2 mm below the
// baseline.
double ScoreBoxWidth(int exercises) {
  return 9 + PageDrawing::TextWidth("/ " + std::to_string(exercises), 10, true) + 2;
}

void PaintScoreBox(PageDrawing &page, double right, double baseline, int exercises) {
  std::string outOf = "/ " + std::to_string(exercises);
  const double width = ScoreBoxWidth(exercises);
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

// "Set code EZN2-NSKA, page 2 of 5", on a line of its own after the score box: broken after
// the comma where the column is too narrow for it, as on Letter with ten pages to a sheet.
double PaintSetCode(PageDrawing &page, const Column &column, const SetOptions &options,
                    int pageOfSheet, double y) {
  std::string code = Words(options, Say("Set code %1", SetCodeText(options)));
  if (PagesPerSheet(options) > 1) {
    code += ",";
    // TRANSLATORS: after the set code, which page of the pupil's sheet this is.
    std::string pageLine =
        Words(options, Say("page %1 of %2", pageOfSheet, PagesPerSheet(options)));
    if (PageDrawing::TextWidth(code + " " + pageLine, kLeastPoints) <= column.right - column.left) {
      code += " " + pageLine;
    } else {
      page.Text(column.left, y, std::move(code), kLeastPoints);
      y += kLineSpacing;
      code = std::move(pageLine);
    }
  }
  const double width = column.right - column.left;
  page.Text(column.left, y, code, FittedPoints(code, kLeastPoints, false, width));
  return y;
}

// Under the title, the pupil's and teacher's fields, and which sheet and page this is.
// Returns where the exercises may start.
double PaintFields(PageDrawing &page, const Column &column, const SetOptions &options,
                   const Sheet &sheet, int pageOfSheet) {
  const double width = column.right - column.left;
  double y = kPageMargin + PageDrawing::Ascent(11, true) + kFieldPitch;
  const std::string name = Words(options, Say("Name:"));
  // TRANSLATORS: the pupil writes their class (form, year group) on the line after it.
  const std::string klass = Words(options, Say("Class:"));
  const std::string date = Words(options, Say("Date:"));
  PaintField(page, column.left, y, column.right, name);
  y += kFieldPitch;
  // Beside each other where the column leaves each room for a class's name and a date.
  if (column.right - column.left >= kFieldsSideBySide) {
    const double middle = column.left + (column.right - column.left) * 0.55;
    PaintField(page, column.left, y, middle - 2, klass);
    PaintField(page, middle, y, column.right, date);
  } else {
    PaintField(page, column.left, y, column.right, klass);
    y += kFieldPitch;
    PaintField(page, column.left, y, column.right, date);
  }
  y += 7.5;  // the score box's top clear of the line above
  // TRANSLATORS: which of the class's sheets this is: "Sheet 3 of 28".
  const std::string which = Words(options, Say("Sheet %1 of %2", sheet.number, options.pupils));
  const double scoreBox = pageOfSheet == 1 ? ScoreBoxWidth(options.exercises) + 2 : 0;
  page.Text(column.left, y, which, FittedPoints(which, 10, true, width - scoreBox), true);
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
  double tick;  // the tick box's side
};

// TRANSLATORS: an exercise on the sheet, "Draw BAC 34 degrees": %1 is the angle's name,
// %2 its size in whole degrees. The pupil draws it with a protractor.
catalogue::Message DrawAngle(const char *name, const Real &degrees) {
  return Say("Draw %1 %2 degrees", name, WholeText(degrees, "."));
}

ExerciseType ExerciseTypeFor(const SetOptions &options, const Column &column, std::size_t last,
                             std::size_t count, double block) {
  constexpr double kIndent = 6;
  constexpr double kAfterNumber = 1.5;
  double line = std::min(count == 1 ? 7.0 : 5.2, block / 4.4);
  double points = line / kMmPerPoint * 0.78;
  const double width = column.right - column.left;
  const double number = PageDrawing::TextWidth(std::to_string(last) + ".", 1, true);
  const double angles =
      PageDrawing::TextWidth(Words(options, DrawAngle("ABD", Real(Extended(88)))), 1, true);
  const double fits =
      std::min((width - kIndent) / angles, (width - kAfterNumber) / (number + angles));
  if (fits < points) {
    line *= fits / points;
    points = fits;
  }
  points = std::max(points, kLeastPoints);
  line = std::max(line, LineHeight(points));
  const double tick = std::min(4.5, line * 1.1);
  double indent = std::max(kIndent, number * points + kAfterNumber);
  // Where the angles at the least size would pass the column's edge, as a long language's on
  // Letter, the indent is no wider than the number or the tick box needs.
  constexpr double kClearOfTheIndent = 1;
  if (indent + angles * points > width)
    indent = std::max(number * points, tick) + kClearOfTheIndent;
  return {points, line, indent, tick};
}

// The exercises numbered from `first`, each with its angles, a place for the crossing and
// a box for the teacher's tick beside it, from `top` down to the bottom margin.
void PaintExercises(PageDrawing &page, const SetOptions &options, const Column &column,
                    const Sheet &sheet, std::size_t first, std::size_t count, double top) {
  const double left = column.left;
  const double right = column.right;
  const double block = ExerciseBlock(page, top, count);
  const auto [points, line, indent, tick] =
      ExerciseTypeFor(options, column, first + count, count, block);
  const double textWidth = right - left - indent;
  // TRANSLATORS: the pupil's answer follows on the next line: "X = … Y = …", where the
  // angles' arms meet.
  const std::string think = Words(options, Say("I think they cross at"));
  const double thinkPoints = std::min(points, FittedPoints(think, points, false, textWidth));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t number = first + i;
    const SheetExercise &exercise = sheet.exercises[number];
    double at = top + block * static_cast<double>(i) + PageDrawing::Ascent(points, true);
    page.Text(left, at, std::to_string(number + 1) + ".", points, true);
    page.Text(left + indent, at, Words(options, DrawAngle("BAC", exercise.AngleBAC)), points, true);
    at += line;
    page.Text(left + indent, at, Words(options, DrawAngle("ABD", exercise.AngleABD)), points, true);
    at += line;
    page.Text(left + indent, at, think, thinkPoints);
    at += line * kAnswerLine;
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
  const Column column{kGridLeft + kGridWidth + kColumnGap, page.widthMm() - kPageMargin};
  const bool onePerPage = options.layout == Layout::OnePerPage;
  const std::size_t exercises = onePerPage ? 1 : sheet.exercises.size();
  const double fieldsEnd = PaintFields(page, column, options, sheet, pageOfSheet);
  const TopTexts texts = TopTextsFor(page, options, column, !onePerPage && options.exercises > 1,
                                     fieldsEnd, exercises);
  PaintCheckBars(page);
  PaintTitle(page, column, options, PaintAboveTheGrid(page, texts.aboveTheGrid));
  PaintGrid(page);
  const double top = PaintInTheColumn(page, column, texts.inTheColumn, fieldsEnd);
  PaintExercises(page, options, column, sheet,
                 onePerPage ? static_cast<std::size_t>(pageOfSheet - 1) : 0, exercises, top);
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

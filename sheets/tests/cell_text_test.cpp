// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "page_drawing.h"

namespace vorlane::sheets {
namespace {

constexpr double kLeast = 7;

double Width(const std::string &text, double points, bool bold = false) {
  return PageDrawing::TextWidth(text, points, bold);
}

TEST(TwoLines, BreaksAtTheSpaceThatLeavesTheLongerLineShortest) {
  EXPECT_EQ(TwoLines("BAC 50°  ABD 55°", 7.5, false),
            (std::vector<std::string>{"BAC 50°", "ABD 55°"}));
  EXPECT_EQ(TwoLines("a bb ccc dddd", 8, true), (std::vector<std::string>{"a bb ccc", "dddd"}));
  EXPECT_EQ(TwoLines("Aufgabe 10", 8, true), (std::vector<std::string>{"Aufgabe", "10"}));
}

TEST(TwoLines, KeepsOneLineWithNoSpaceToBreakAt) {
  EXPECT_EQ(TwoLines("Übungsaufgabe", 8, true), (std::vector<std::string>{"Übungsaufgabe"}));
  EXPECT_EQ(TwoLines(" Übung ", 8, true), (std::vector<std::string>{" Übung "}));
}

struct FitCase {
  const char *name;
  std::string text;
  double points;
  double width;  // as a share of the text's own width at `points`
  std::vector<std::string> lines;
  friend void PrintTo(const FitCase &c, std::ostream *out) { *out << c.name; }
};

class FittedInCellTable : public testing::TestWithParam<FitCase> {};

// On one line as long as that keeps the least size; broken over two lines, each within the
// cell, where it would not; on one line at the least where it cannot be broken.
TEST_P(FittedInCellTable, ShrinksOrBreaksWithinTheCell) {
  const FitCase &c = GetParam();
  const double width = Width(c.text, c.points, true) * c.width;
  const CellText fitted = FittedInCell(c.text, c.points, true, width, kLeast);
  EXPECT_EQ(fitted.lines, c.lines);
  EXPECT_GE(fitted.points, kLeast);
  EXPECT_LE(fitted.points, c.points);
  if (c.width >= 1) {
    EXPECT_EQ(fitted.points, c.points);
  }
  double widest = 0;
  for (const std::string &line : fitted.lines)
    widest = std::max(widest, Width(line, fitted.points, true));
  if (fitted.lines.size() > 1 || c.width * c.points >= kLeast) {
    EXPECT_LE(widest, width + 1e-9);
    // As large as the cell allows: the widest line fills it, or the size is the one asked.
    if (fitted.points < c.points) {
      EXPECT_NEAR(widest, width, 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, FittedInCellTable,
    testing::Values(
        FitCase{"FitsAsItIs", "Exercise 10", 8, 1.2, {"Exercise 10"}},
        FitCase{"ShrinksALittle", "Exercise 10", 8, 0.9, {"Exercise 10"}},
        FitCase{"ShrinksToTheLeast", "Exercise 10", 8, 7.0 / 8, {"Exercise 10"}},
        FitCase{"BreaksBelowTheLeast", "Übungsaufgabe 10", 8, 0.86, {"Übungsaufgabe", "10"}},
        FitCase{"BreaksAndShrinks", "[Éxérçîsé 10 ~~~]", 8, 0.5, {"[Éxérçîsé", "10 ~~~]"}},
        FitCase{"NoSpaceStaysAtTheLeast", "Übungsaufgabe", 8, 0.5, {"Übungsaufgabe"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FittedInCell, TheOneLineThatCannotBreakIsAtTheLeast) {
  const std::string text = "Übungsaufgabe";
  EXPECT_EQ(FittedInCell(text, 8, true, Width(text, 8, true) / 2, kLeast).points, kLeast);
}

}  // namespace
}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_grid.h"

#include <gtest/gtest.h>

#include "answers_file.h"

namespace vorlane::sheets {
namespace {

// One sheet of one exercise: name, X, Y.
using Row = std::vector<std::string>;

// A three-way merge of one row, worked cell by cell: where `here` differs from `seen` this window
// changed the cell and its text wins; otherwise `saved` stands. In the second case X is "" in
// `seen` and "3" in `here`, so "3" is kept, while the name "Ann" comes from `saved`.
struct MergeCase {
  const char *name;
  Row saved;  // in the file now
  Row seen;   // in the file when this window last read or wrote it
  Row here;   // in this window's table
  Row merged;
  // GoogleTest finds this through the argument's type and prints the case's name when a test
  // fails, instead of the struct's raw bytes.
  friend void PrintTo(const MergeCase &c, std::ostream *out) { *out << c.name; }
};

class MergedCellsTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergedCellsTest, EachCellFromTheWindowThatChangedIt) {
  const MergeCase &c = GetParam();
  EXPECT_EQ(MergedCells({c.saved}, {c.seen}, {c.here}), CellGrid{c.merged});
}

// The last case has a blank `saved` row: "Ann" and "4" match `seen`, so they give way to the
// blanks, and just the "6" typed over "5" survives.
INSTANTIATE_TEST_SUITE_P(Cells, MergedCellsTest,
                         testing::Values(MergeCase{"NothingChanged",
                                                   {"Ann", "3", ""},
                                                   {"Ann", "3", ""},
                                                   {"Ann", "3", ""},
                                                   {"Ann", "3", ""}},
                                         MergeCase{"AnotherWindowsCellsKept",
                                                   {"Ann", "", "4"},
                                                   {"", "", ""},
                                                   {"", "3", ""},
                                                   {"Ann", "3", "4"}},
                                         MergeCase{"ACellTypedInBothTakesThisWindowsTheLaterSave",
                                                   {"Ann", "", ""},
                                                   {"", "", ""},
                                                   {"Bob", "", ""},
                                                   {"Bob", "", ""}},
                                         MergeCase{"ACellEmptiedHereIsEmptied",
                                                   {"Ann", "4", ""},
                                                   {"Ann", "4", ""},
                                                   {"Ann", "", ""},
                                                   {"Ann", "", ""}},
                                         MergeCase{"ACellEmptiedElsewhereStaysEmpty",
                                                   {"Ann", "", ""},
                                                   {"Ann", "4", ""},
                                                   {"Ann", "4", ""},
                                                   {"Ann", "", ""}},
                                         MergeCase{"AForgottenFileKeepsOnlyWhatChangedHere",
                                                   {"", "", ""},
                                                   {"Ann", "4", "5"},
                                                   {"Ann", "4", "6"},
                                                   {"", "", "6"}}),
                         [](const testing::TestParamInfo<MergeCase> &info) {
                           // The name becomes part of the test's name, so it has to be unique in
                           // the table and made of letters and digits.
                           return std::string(info.param.name);
                         });

TEST(CellGrid, EverySheetsRowFromAFileOfSomeSheetsInAnyOrder) {
  SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  // Sheet 3 comes before sheet 1, sheet 2 is absent, and sheet 3's line stops after its first
  // exercise.
  const auto read = ReadAnswers("sheet,name,x1,y1,x2,y2\n3,Cy,1,2\n1,Ann,,,5,6\n", options);
  // Ends the test here if the text was refused; `std::get` below would throw on the other
  // alternative.
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read));
  const CellGrid cells = GridOf(std::get<AnswersFile>(read), 3, 2);
  // Row is sheet number less one, and each row has 1 + 2 * 2 = 5 cells whatever its line held. The
  // outer parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(cells,
            (CellGrid{{"Ann", "", "", "5", "6"}, {"", "", "", "", ""}, {"Cy", "1", "2", "", ""}}));
  // Written back, the absent sheet 2 still gets a line: its number and five empty cells, hence
  // five semicolons.
  EXPECT_EQ(AnswersText(AnswersOf(cells, ';'), options),
            SetLine(options) + "\nsheet;name;x1;y1;x2;y2\n1;Ann;;;5;6\n2;;;;;\n3;Cy;1;2;;\n");
}

TEST(CellGrid, ChangedCellsSayWhereAndWhatBeforeAndAfter) {
  const auto changes =
      ChangedCells({{"Ann", "1", ""}, {"", "", ""}}, {{"Ann", "", ""}, {"", "", "7"}});
  // The checks below index the list, so a wrong size must stop the test.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].row, 0);
  EXPECT_EQ(changes[0].column, 1);
  EXPECT_EQ(changes[0].before, "1");
  EXPECT_EQ(changes[0].after, "");
  EXPECT_EQ(changes[1].row, 1);
  EXPECT_EQ(changes[1].column, 2);
  EXPECT_EQ(changes[1].before, "");
  EXPECT_EQ(changes[1].after, "7");
}

}  // namespace
}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "markbook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorlane::sheets {
namespace {

// Checks the two sums behind a sheet's mark, the rounded percent and whether it is under half, and
// the markbook CSV built from a class's marks. Each PercentCase row feeds one run of the
// SheetPercent test, and its name labels the run and any failure. The CSV test builds its marks by
// hand through Sheet, so it needs no set or answers file.
struct PercentCase {
  const char *name;
  int right;
  int exercises;
  int percent;
  bool underHalf;
  friend void PrintTo(const PercentCase &c, std::ostream *out) { *out << c.name; }
};

class SheetPercent : public testing::TestWithParam<PercentCase> {};

TEST_P(SheetPercent, IsOfTheSheetsExercisesWithHalvesRoundedUp) {
  EXPECT_EQ(PercentRight(GetParam().right, GetParam().exercises), GetParam().percent);
  EXPECT_EQ(UnderHalfRight(GetParam().right, GetParam().exercises), GetParam().underHalf);
}

// Halves go up: 1 of 8 is 12.5 and gives 13. Exactly half, 5 of 10, is not under half.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetPercent,
                         testing::Values(PercentCase{"NoneRight", 0, 5, 0, true},
                                         PercentCase{"AllRight", 5, 5, 100, false},
                                         PercentCase{"OneThirdRoundsDown", 1, 3, 33, true},
                                         PercentCase{"TwoThirdsRoundUp", 2, 3, 67, false},
                                         PercentCase{"AnEighthIsAHalfUp", 1, 8, 13, true},
                                         PercentCase{"ExactlyHalfIsNotUnder", 5, 10, 50, false},
                                         PercentCase{"JustUnderHalf", 4, 10, 40, true},
                                         PercentCase{"TwoOfFiveIsUnder", 2, 5, 40, true},
                                         PercentCase{"ThreeOfFiveIsNot", 3, 5, 60, false}),
                         [](const auto &info) { return std::string(info.param.name); });

MarkedSheet Sheet(int number, std::string name, int right, int done) {
  return {number, std::move(name), {}, right, done};
}

TEST(Markbook, HasALineAPupilBySheetNumberAndLeavesThePercentOfAnEmptySheetOut) {
  ClassMarks marks;
  marks.exercises = 4;
  // Given as 3, 1, 2, 4 to show the sorting. Sheet 2 has nothing done and gets no percent, while
  // sheet 4, with 2 done and none right, gets 0.
  marks.sheets = {Sheet(3, "Zoë", 1, 4), Sheet(1, "O'Neil, Ben", 4, 4), Sheet(2, "", 0, 0),
                  Sheet(4, "Lee \"Jo\"", 0, 2)};
  EXPECT_EQ(MarkbookCsv(marks, ','),
            "\xEF\xBB\xBF"
            "sheet,name,right,done,percent\n"
            "1,\"O'Neil, Ben\",4,4,100\n"
            "2,,0,0,\n"
            "3,Zoë,1,4,25\n"
            "4,\"Lee \"\"Jo\"\"\",0,2,0\n");
  // Skips the 3 bytes of the byte order mark; the header with its line break is 30 characters.
  EXPECT_EQ(MarkbookCsv(marks, ';').substr(3, 30), "sheet;name;right;done;percent\n");
}

}  // namespace
}  // namespace vorlane::sheets

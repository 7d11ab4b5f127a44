// SPDX-License-Identifier: GPL-3.0-or-later
#include "marking.h"

#include <gtest/gtest.h>

#include "answers_file.h"

namespace vorlane::sheets {
namespace {

SheetExercise At(int x, int y) {
  SheetExercise exercise;
  exercise.CrossPoint = {Real(x), Real(y)};
  // The angles that a sheet shows for (12, 8): BAC 34, ABD 45.
  exercise.AngleBAC = Real(34);
  exercise.AngleABD = Real(45);
  return exercise;
}

struct Case {
  const char *name;
  const char *x;
  const char *y;
  const char *separator;
  const char *verdict;
  const char *slip;
  bool hasDistance;
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class MarkAnswerTest : public testing::TestWithParam<Case> {};

TEST_P(MarkAnswerTest, VerdictAsVorlaneGivesItAndTheSlip) {
  const Case &c = GetParam();
  const MarkedAnswer marked = MarkAnswer(At(12, 8), 3, c.x, c.y, c.separator);
  EXPECT_EQ(marked.exercise, 3);
  EXPECT_EQ(marked.verdict, c.verdict);
  EXPECT_EQ(SlipName(marked.slip), c.slip);
  EXPECT_EQ(marked.distance.has_value(), c.hasDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MarkAnswerTest,
    testing::Values(
        Case{"Right", " 12 ", "+8", ".", "Right! Well Done!!", "right", false},
        Case{"RightWithExponent", "1.2e1", "8.", ".", "Right! Well Done!!", "right", false},
        Case{"RegionalComma", "12,0", "8", ",", "Right! Well Done!!", "right", false},
        Case{"PointWhereTheRegionUsesAComma", "12.5", "8", ",", "Your X or Y isn't a number.",
             "not-a-number", false},
        Case{"Miss", "13", "9", ".", "You are within 1.4 of the answer", "off", true},
        Case{"MissInCommaRegion", "13", "9", ",", "You are within 1,4 of the answer", "off", true},
        Case{"Swapped", "8", "8", ".", "You are within 4.0 of the answer", "angles-swapped", true},
        Case{"Blank", "", "  ", ".", "", "unanswered", false},
        Case{"TooLargeToJudge", "1E38", "1.5E38", ".", "Floating point overflow.", "off", false}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(MarkClass, CountsEachPupilEachExerciseAndEachSlipAndWritesTheReport) {
  SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  ClassSet set{options, {}};
  set.sheets = {
      {1, {At(12, 8), At(3, 11)}}, {2, {At(12, 8), At(3, 11)}}, {3, {At(12, 8), At(3, 11)}}};
  const auto read = ReadAnswers(
      "sheet,name,x1,y1,x2,y2\n3,\"Cy, Jr\",12,8,11,3\n1,Ann,12,8,3,11\n2,Bob,,,x,\n", options);
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read));
  const ClassMarks marks = MarkClass(set, std::get<AnswersFile>(read), ".");

  ASSERT_EQ(marks.sheets.size(), 3u);
  EXPECT_EQ(marks.sheets[0].sheet, 3);
  EXPECT_EQ(marks.sheets[0].right, 1);
  EXPECT_EQ(marks.sheets[0].done, 2);
  EXPECT_EQ(marks.sheets[1].right, 2);
  EXPECT_EQ(marks.sheets[2].right, 0);
  EXPECT_EQ(marks.sheets[2].done, 1);
  EXPECT_EQ(marks.rightPerExercise, (std::vector<int>{2, 1}));
  EXPECT_EQ(marks.answeredPerExercise, (std::vector<int>{2, 3}));
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::Right)], 3);
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::XYSwapped)], 1);
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::NotANumber)], 1);
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::Unanswered)], 1);

  EXPECT_EQ(ReportCsv(marks, ','),
            "sheet,name,exercise,crossing_x,crossing_y,x,y,verdict,slip\n"
            "3,\"Cy, Jr\",1,12,8,12,8,Right! Well Done!!,right\n"
            "3,\"Cy, Jr\",2,3,11,11,3,You are within 11.3 of the answer,x-y-swapped\n"
            "1,Ann,1,12,8,12,8,Right! Well Done!!,right\n"
            "1,Ann,2,3,11,3,11,Right! Well Done!!,right\n"
            "2,Bob,1,12,8,,,,unanswered\n"
            "2,Bob,2,3,11,x,,Your X or Y isn't a number.,not-a-number\n");
}

}  // namespace
}  // namespace vorlane::sheets

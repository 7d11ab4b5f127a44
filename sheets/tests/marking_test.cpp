// SPDX-License-Identifier: GPL-3.0-or-later
#include "marking.h"

#include <gtest/gtest.h>

#include "answers_file.h"
#include "catalogue.h"
#include "number_text.h"

namespace vorlane::sheets {
namespace {

// Pins how typed answers are marked, first one by one through MarkAnswer and then as a whole
// answers file that goes through ReadAnswers and MarkClass to the report. The table of cases fixes
// verdict, slip and whether a distance is kept; the class tests fix tallies, warning, summary and
// CSV text. A last sweep types a dense grid of answers and compares each slip with the distance
// read back from its verdict. At gives every exercise the same two angles whatever its crossing,
// so they fit (12, 8) but not (3, 11).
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
  // The decimal separator of the region. It decides both how x and y are read and how the distance
  // in the verdict is written.
  const char *separator;
  const char *verdict;
  const char *slip;
  // True just where the verdict states a distance: a right, blank, unreadable or overflowing
  // answer keeps none.
  bool hasDistance;
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class MarkAnswerTest : public testing::TestWithParam<Case> {};

TEST_P(MarkAnswerTest, VerdictAsVorlaneGivesItAndTheSlip) {
  const Case &c = GetParam();
  // The 3 is an exercise number that plays no part in the verdict; the next check sees that it
  // comes back unchanged.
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
        Case{"SwappedReadToATenth", "8.1", "7.9", ".", "You are within 3.9 of the answer",
             "angles-swapped", true},
        Case{"CloseAsTheVerdictShowsIt", "13.04", "8", ".", "You are within 1.0 of the answer",
             "close", true},
        Case{"CloseExactlyOneAwayInDecimals", "12.6", "8.8", ".",
             "You are within 1.0 of the answer", "close", true},
        Case{"OffAsTheVerdictShowsIt", "13.06", "8", ".", "You are within 1.1 of the answer", "off",
             true},
        Case{"Blank", "", "  ", ".", "", "unanswered", false},
        Case{"TooLargeToJudge", "1E38", "1.5E38", ".", "Floating point overflow.", "off", false}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(MarkClass, CountsEachPupilEachExerciseAndEachSlipAndWritesTheReport) {
  SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  ClassSet set{options, {}};
  // The sheets are written by hand instead of generated, so that each crossing, and with it each
  // expected count, is known.
  set.sheets = {
      {1, {At(12, 8), At(3, 11)}}, {2, {At(12, 8), At(3, 11)}}, {3, {At(12, 8), At(3, 11)}}};
  // The rows come in the order 3, 1, 2, and one name holds a comma inside quotes. Sheet 3 gives
  // its second crossing as (11, 3) instead of (3, 11); sheet 2 leaves the first exercise blank and
  // types only "x" in the second.
  const auto read = ReadAnswers(
      "sheet,name,x1,y1,x2,y2\n3,\"Cy, Jr\",12,8,11,3\n1,Ann,12,8,3,11\n2,Bob,,,x,\n", options);
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read));
  const ClassMarks marks = MarkClass(set, std::get<AnswersFile>(read), ".");

  ASSERT_EQ(marks.sheets.size(), 3u);
  // Marked sheets keep the order of the file's rows, not of the sheet numbers.
  EXPECT_EQ(marks.sheets[0].sheet, 3);
  EXPECT_EQ(marks.sheets[0].right, 1);
  EXPECT_EQ(marks.sheets[0].done, 2);
  EXPECT_EQ(marks.sheets[1].right, 2);
  EXPECT_EQ(marks.sheets[2].right, 0);
  // An unreadable answer still counts as done; a blank one does not.
  EXPECT_EQ(marks.sheets[2].done, 1);
  // Indexed from exercise 1: sheets 3 and 1 have the first right, only sheet 1 the second.
  EXPECT_EQ(marks.rightPerExercise, (std::vector<int>{2, 1}));
  EXPECT_EQ(marks.answeredPerExercise, (std::vector<int>{2, 3}));
  // The four counts add up to 3 + 1 + 1 + 1 = 6, one slip for each of three sheets' two exercises.
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::Right)], 3);
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::XYSwapped)], 1);
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::NotANumber)], 1);
  EXPECT_EQ(marks.slipCounts[static_cast<std::size_t>(Slip::Unanswered)], 1);

  ASSERT_TRUE(marks.warning);
  EXPECT_EQ(
      catalogue::Worded(*marks.warning, catalogue::kEnglish),
      "The answers file names no set code: it was marked as set " + SetCodeText(options) + ".");
  EXPECT_EQ(catalogue::Worded(MarkedText(marks), catalogue::kEnglish),
            "Marked 3 sheets: 3 right of 5 done.");

  // The text starts with the UTF-8 byte order mark. The name with a comma is quoted again, and
  // what the pupil typed stands as it was, even "x". From (3, 11) to (11, 3) is 8 each way, the
  // root of 128, shown as 11.3.
  EXPECT_EQ(ReportCsv(marks, ','),
            "\xef\xbb\xbf"
            "sheet,name,exercise,crossing_x,crossing_y,x,y,verdict,slip\n"
            "3,\"Cy, Jr\",1,12,8,12,8,Right! Well Done!!,right\n"
            "3,\"Cy, Jr\",2,3,11,11,3,You are within 11.3 of the answer,x-y-swapped\n"
            "1,Ann,1,12,8,12,8,Right! Well Done!!,right\n"
            "1,Ann,2,3,11,3,11,Right! Well Done!!,right\n"
            "2,Bob,1,12,8,,,,unanswered\n"
            "2,Bob,2,3,11,x,,Your X or Y isn't a number.,not-a-number\n");
}

TEST(MarkClass, OneSheetIsOneAndAFileThatNamesItsSetNeedsNoWarning) {
  SetOptions options;
  options.pupils = 2;
  options.exercises = 1;
  // The set has two sheets but the file answers only one, so the summary must say "1 sheet".
  const ClassSet set{options, {{1, {At(12, 8)}}, {2, {At(12, 8)}}}};
  const auto read = ReadAnswers(SetLine(options) + "\nsheet,name,x1,y1\n2,Bob,12,8\n", options);
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read));
  const ClassMarks marks = MarkClass(set, std::get<AnswersFile>(read), ".");
  EXPECT_FALSE(marks.warning);
  EXPECT_EQ(catalogue::Worded(MarkedText(marks), catalogue::kEnglish),
            "Marked 1 sheet: 1 right of 1 done.");
}

// The distance "You are within D of the answer" shows.
double ShownDistance(const std::string &verdict) {
  // The 7 is the length of "within ", so the number starts right after it. The verdict must hold
  // that word, which is why right answers are skipped before this is called.
  const std::size_t from = verdict.find("within ") + 7;
  const auto shown = ReadNumber(verdict.substr(from, verdict.find(" of") - from), ".");
  return shown ? static_cast<double>(*shown) : -1;
}

// Hundredths as typed: 1304 is "13.04".
std::string Typed(int hundredths) {
  // A part below 10 needs its leading zero: 1304 leaves 4, which must become ".04" and not ".4".
  const int part = hundredths % 100;
  return std::to_string(hundredths / 100) + (part < 10 ? ".0" : ".") + std::to_string(part);
}

// Every answer to a hundredth around a crossing whose mirror and swap lie far off: the slip
// is close exactly where the verdict beside it shows at most 1.0, and off elsewhere.
TEST(MarkAnswer, ASlipNeverContradictsTheVerdictBesideIt) {
  const SheetExercise exercise = At(3, 11);
  int close = 0;
  int off = 0;
  // Both axes run 1.30 to either side of the crossing, 261 values each, so the answers fall on
  // both sides of the limit of 1.0.
  for (int x = 300 - 130; x <= 300 + 130; ++x) {
    for (int y = 1100 - 130; y <= 1100 + 130; ++y) {
      const MarkedAnswer marked = MarkAnswer(exercise, 1, Typed(x), Typed(y), ".");
      // A right answer's verdict shows no distance to compare.
      if (marked.slip == Slip::Right) continue;
      // The comparison uses the rounded figure a pupil sees: an answer 1.04 away shows 1.0 and has
      // to be close.
      const bool within = ShownDistance(marked.verdict) <= 1.0;
      ASSERT_EQ(SlipName(marked.slip), within ? "close" : "off")
          << Typed(x) << ", " << Typed(y) << ": " << marked.verdict;
      ++(within ? close : off);
    }
  }
  // Without these floors the sweep would also pass if nearly every answer were skipped or fell on
  // one side.
  EXPECT_GT(close, 3000);
  EXPECT_GT(off, 3000);
}

}  // namespace
}  // namespace vorlane::sheets

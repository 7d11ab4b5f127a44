// SPDX-License-Identifier: GPL-3.0-or-later
#include "slip.h"

#include <gtest/gtest.h>

#include "class_set.h"
#include "exercise.h"
#include "marking.h"
#include "number_text.h"

namespace vorlane::sheets {
namespace {

// One typed answer to one exercise: the true crossing in whole squares, the two cells as typed,
// and the slip expected. A lies at 0,0 and B at 20,0, so swapping the angles mirrors x to 20 - x:
// 12,8 becomes 8,8.
struct Case {
  // Becomes part of the test's name through the lambda below, so it must be unique in the table
  // and hold only letters and digits.
  const char *name;
  int crossX;
  int crossY;
  // Kept as text so that an empty cell or a word such as "eight" can be a case too.
  const char *x;
  const char *y;
  Slip slip;
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

// The other scale's crossing is made up here, as none of the program's exercises has one
// on the grid (see below), so that its place in the order is tested all the same.
constexpr GridPoint kMadeUpAtA{4.4, 6.6};
// Near enough to the other point that the nearer one must win: 4.5,8.5 is about 0.71 from this one
// and 1.90 from the first.
constexpr GridPoint kMadeUpAtB{4.0, 8.0};

class ClassifySlipTest : public testing::TestWithParam<Case> {};

TEST_P(ClassifySlipTest, RightOrTheNearestSlipThatFits) {
  const Case &c = GetParam();
  const TXYPoint CrossPoint{Real(c.crossX), Real(c.crossY)};
  TypedAnswer answer;
  // Both cells must be empty to count as blank; with one filled, the answer is expected to be
  // NotANumber.
  answer.blank = std::string_view(c.x).empty() && std::string_view(c.y).empty();
  answer.x = ReadNumber(c.x, ".");
  answer.y = ReadNumber(c.y, ".");
  // Worked out by Judge rather than listed in the table, so a change to its limits can change
  // which slip these cases get.
  answer.verdict = Judge(CrossPoint, answer.x, answer.y);
  // Names are compared instead of enum values so that a failure prints words.
  EXPECT_EQ(SlipName(ClassifySlip(CrossPoint, {kMadeUpAtA, kMadeUpAtB}, answer)), SlipName(c.slip));
}

// Distances decide most rows. For 7,8 the swap is 8,7, and 7.6,7.4 is 0.57 from it but 0.85 from
// the crossing, so the swap wins. A tie goes to Close: for 9,7 the answer 10,7 is one square from
// both the crossing and its mirror 11,7. Close itself ends where the distance rounds to 1.1:
// 12.71,8.71 is 1.004 away and still close, 12.75,8.75 is 1.061 away and off.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClassifySlipTest,
    testing::Values(
        Case{"Right", 12, 8, "12", "8.0", Slip::Right},
        Case{"MirrorIsRightOnTheMiddleLine", 10, 7, "10", "7", Slip::Right},
        Case{"SquareIsRightWhenXIsY", 9, 9, "9", "9", Slip::Right},
        Case{"AnglesSwapped", 12, 8, "8", "8", Slip::AnglesSwapped},
        Case{"AnglesSwappedAtTheEdge", 0, 5, "20", "5", Slip::AnglesSwapped},
        Case{"XYSwapped", 3, 11, "11", "3", Slip::XYSwapped},
        Case{"MirrorOfSwappedIsNeither", 3, 11, "17", "3", Slip::Off},
        Case{"OtherScaleAtA", 12, 8, "4", "7", Slip::OtherScaleAtA},
        Case{"OtherScaleAtBWithinADrawingSlip", 12, 8, "4.5", "8.5", Slip::OtherScaleAtB},
        Case{"OtherScaleWhereNearerThanTheCrossing", 4, 7, "4.3", "6.8", Slip::OtherScaleAtA},
        Case{"CloseWhereNearerThanTheOtherScale", 4, 7, "4", "7.5", Slip::Close},
        Case{"AnglesSwappedReadToATenth", 16, 6, "4.1", "6.1", Slip::AnglesSwapped},
        Case{"AnglesSwappedWithinADrawingSlip", 5, 9, "15.7", "9.7", Slip::AnglesSwapped},
        Case{"AnglesSwappedBeyondADrawingSlip", 5, 9, "15.8", "9.8", Slip::Off},
        Case{"XYSwappedReadToATenth", 3, 11, "10.9", "3.2", Slip::XYSwapped},
        Case{"XYSwappedWhereNearerThanTheCrossing", 7, 8, "7.6", "7.4", Slip::XYSwapped},
        Case{"CloseWhereNearerThanTheSwap", 7, 8, "7.4", "7.6", Slip::Close},
        Case{"CloseWhereAsNearAsTheMirror", 9, 7, "10", "7", Slip::Close},
        Case{"CloseBesideAMirrorOnTheMiddleLine", 10, 7, "10.3", "7.4", Slip::Close},
        Case{"CloseBesideASwapOnTheDiagonal", 9, 9, "9.5", "9", Slip::Close},
        Case{"CloseOneSquareAway", 12, 8, "13", "8", Slip::Close},
        Case{"CloseJustWithin", 12, 8, "12.7", "8.7", Slip::Close},
        Case{"CloseAsTheVerdictShowsOnePointZero", 12, 8, "12.71", "8.71", Slip::Close},
        Case{"CloseAtOnePointZeroFour", 12, 8, "13.04", "8", Slip::Close},
        Case{"CloseExactlyOneAwayInDecimals", 6, 10, "6.6", "10.8", Slip::Close},
        Case{"OffAsTheVerdictShowsOnePointOne", 12, 8, "12.75", "8.75", Slip::Off},
        Case{"OffAtOnePointZeroSix", 12, 8, "13.06", "8", Slip::Off},
        Case{"OffDiagonalSquare", 12, 8, "13", "9", Slip::Off},
        Case{"NotANumber", 12, 8, "12", "eight", Slip::NotANumber},
        Case{"OneCellEmptyIsNotANumber", 12, 8, "", "8", Slip::NotANumber},
        Case{"Unanswered", 12, 8, "", "", Slip::Unanswered}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

struct Crossing {
  const char *name;
  int atA;
  int atB;
  // When false, x and y below are placeholders and are not compared.
  bool onGrid;
  double x;
  double y;
  friend void PrintTo(const Crossing &c, std::ostream *out) { *out << c.name; }
};

class ArmsCrossingTest : public testing::TestWithParam<Crossing> {};

TEST_P(ArmsCrossingTest, WhereTheArmsMeet) {
  const Crossing &c = GetParam();
  const auto point = ArmsCrossing(c.atA, c.atB);
  ASSERT_EQ(point.has_value(), c.onGrid);
  // Reached without a point only if none was expected, as the assertion above ends the test on a
  // mismatch.
  if (!point) return;
  EXPECT_NEAR(point->x, c.x, 1e-9);
  EXPECT_NEAR(point->y, c.y, 1e-9);
}

// With 90 at A the arm runs straight up x = 0, and the height is 20 times the tangent of the angle
// at B: 45 gives 20, above the grid, while 30 gives 11.55, on it. Angles of 120 and 60 add up to
// 180, so the arms are parallel and never meet.
INSTANTIATE_TEST_SUITE_P(
    Angles, ArmsCrossingTest,
    testing::Values(Crossing{"BothFortyFive", 45, 45, true, 10, 10},
                    Crossing{"RightAngleAtAAboveTheGrid", 90, 45, false, 0, 0},
                    Crossing{"RightAngleAtAOnTheGrid", 90, 30, true, 0, 20 / 1.7320508075688772},
                    Crossing{"RightAngleAtB", 30, 90, true, 20, 20 / 1.7320508075688772},
                    Crossing{"AboveTheGrid", 65, 65, false, 0, 0},
                    Crossing{"LeftOfA", 100, 30, false, 0, 0},
                    Crossing{"ArmsApart", 120, 60, false, 0, 0}),
    [](const testing::TestParamInfo<Crossing> &info) { return std::string(info.param.name); });

// Read on the other scale, an angle at A turns its arm back over A, to the left of the
// grid, and likewise at B: the two arms can then only meet off the grid.
TEST(OtherScaleCrossings, NoneOfThe210ExercisesHasOneOnTheGrid) {
  Exercise exercise;
  exercise.PlacePoints();
  int onGrid = 0;
  // 21 values of x by 10 of y make the 210 exercises.
  for (int x = 0; x <= 20; ++x) {
    for (int y = 5; y <= 14; ++y) {
      exercise.CrossPoint = {Real(x), Real(y)};
      // Must follow the new CrossPoint, or the angles read below would belong to the previous
      // exercise.
      exercise.ComputeAngles();
      const auto points =
          OtherScaleCrossings(ShownDegrees(exercise.AngleBAC), ShownDegrees(exercise.AngleABD));
      // Each has_value adds 0 or 1, so one exercise can count twice.
      onGrid += points.atA.has_value() + points.atB.has_value();
    }
  }
  EXPECT_EQ(onGrid, 0);
}

// Both marking tables, the window's and the page's, shade by these four groups: a slip that a
// pupil can mend by drawing again is near, whatever its distance.
TEST(ShadeOf, GroupsTheSlipsAsTheTablesShadeThem) {
  const std::pair<Slip, Shade> expected[] = {
      {Slip::Right, Shade::Right},
      {Slip::AnglesSwapped, Shade::Near},
      {Slip::XYSwapped, Shade::Near},
      {Slip::OtherScaleAtA, Shade::Near},
      {Slip::OtherScaleAtB, Shade::Near},
      {Slip::Close, Shade::Near},
      {Slip::Off, Shade::Off},
      {Slip::NotANumber, Shade::NotANumber},
      {Slip::Unanswered, Shade::None},
  };
  // A slip added to kSlips without a row here fails at this line.
  ASSERT_EQ(std::size(expected), std::size(kSlips));
  // The slip's name is added to the message because all rows share this one check.
  for (const auto &[slip, shade] : expected) EXPECT_EQ(ShadeOf(slip), shade) << SlipName(slip);
}

}  // namespace
}  // namespace vorlane::sheets

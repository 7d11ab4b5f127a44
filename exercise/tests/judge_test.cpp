// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge.h"

#include <gtest/gtest.h>

#include "number_text.h"

namespace vorlane {
namespace {

// Takes a typed answer the whole way: ReadNumber turns the two texts into optional numbers, Judge
// compares them with the crossing point, and VerdictText words the result. The table runs this for
// the point (12, 8), and the plain tests cover overflow and the wording of failures.
struct Case {
  const char *name;
  const char *x;
  const char *y;
  const char *separator;
  Verdict::Kind kind;
  const char *text;
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class JudgeTest : public testing::TestWithParam<Case> {};

TEST_P(JudgeTest, TypedAnswerAgainstCrossingPoint12_8) {
  const Case &c = GetParam();
  const TXYPoint CrossPoint{Real(12), Real(8)};
  const Verdict verdict =
      Judge(CrossPoint, ReadNumber(c.x, c.separator), ReadNumber(c.y, c.separator));
  EXPECT_EQ(verdict.kind, c.kind);
  // The separator used for reading also writes the distance, so the two can't disagree within a
  // case.
  EXPECT_EQ(VerdictText(verdict, c.separator), c.text);
}

// (15, 12) is off by 3 and 4, so the distance is 5. Near 12 a 40-bit Real moves in steps of 2^-36,
// about 1.5e-11: typing 1e-12 too much is rounded away, but 1e-7 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeTest,
    testing::Values(
        Case{"Exact", "12", "8", ".", Verdict::Kind::Right, "Right! Well Done!!"},
        Case{"SameRealAfterRounding", "12.000000000001", " +8 ", ".", Verdict::Kind::Right,
             "Right! Well Done!!"},
        Case{"ThreeFourFive", "15", "12", ".", Verdict::Kind::Miss,
             "You are within 5.0 of the answer"},
        Case{"TinyMissShowsZero", "12.01", "8", ".", Verdict::Kind::Miss,
             "You are within 0.0 of the answer"},
        // Shown as 0.0, yet a miss: only a distance of exactly 0 is a hit.
        Case{"NearHitIsAMiss", "12.0000001", "8", ".", Verdict::Kind::Miss,
             "You are within 0.0 of the answer"},
        Case{"CommaSeparator", "13", "9", ",", Verdict::Kind::Miss,
             "You are within 1,4 of the answer"},
        Case{"CommaWhileSeparatorIsPoint", "12,0", "8", ".", Verdict::Kind::NotANumber,
             "Your X or Y isn't a number."},
        Case{"EmptyY", "12", "", ".", Verdict::Kind::NotANumber, "Your X or Y isn't a number."},
        Case{"BothEmpty", "", "", ".", Verdict::Kind::NotANumber, "Your X or Y isn't a number."}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Both numbers are below 2^127, about 1.7014e38, and can be read. Their distance, about 1.8e38, is
// above it.
TEST(Judge, DistanceTooLargeForARealOverflowsAsStoringItDoes) {
  const TXYPoint CrossPoint{Real(12), Real(8)};
  EXPECT_THROW(Judge(CrossPoint, ReadNumber("1E38", "."), ReadNumber("1.5E38", ".")),
               FloatingPointOverflow);
}

TEST(Judge, AFailureIsToldWithOneFullStop) {
  const FloatingPointOverflow overflow;
  EXPECT_EQ(FailureText(overflow), "Floating point overflow.");
  // This message comes without a full stop, so FailureText has to add it.
  EXPECT_EQ(FailureText(std::runtime_error("Invalid floating point operation")),
            "Invalid floating point operation.");
}

}  // namespace
}  // namespace vorlane

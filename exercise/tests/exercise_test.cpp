// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "extended_printing.h"

namespace vorlane {
namespace {

using namespace literals;

// Checks the exercise geometry, its displayed texts and its random crossing points. Fixture tests
// start from a fresh Exercise whose points are already placed, then set the crossing point and
// recompute the angles through PoseAt before reading AngleBAC or AngleABD. Parameterised suites
// feed tables of named cases through that path and compare rounded text or degrees. The
// PickCrossPoint tests skip the fixture: they seed their own Exercise and look only at the points
// drawn.
class ExerciseFixture : public testing::Test {
 protected:
  ExerciseFixture() { exercise.PlacePoints(); }
  void PoseAt(int x, int y) {
    exercise.CrossPoint = {Real(x), Real(y)};
    // Must follow the assignment above, since the stored angles do not change until they are
    // recomputed.
    exercise.ComputeAngles();
  }
  Exercise exercise;
};

// Covers all 210 grid points. Keeping clear of half degrees means a tiny arithmetic difference
// cannot flip the whole degree shown.
TEST_F(ExerciseFixture, EveryCrossingPointGivesAnglesInRangeAndClearOfHalfDegrees) {
  for (int x = 0; x <= 20; ++x) {
    for (int y = 5; y <= 14; ++y) {
      PoseAt(x, y);
      // Angles have 40-bit significands: exact as doubles.
      for (const double angle :
           {static_cast<double>(exercise.AngleBAC), static_cast<double>(exercise.AngleABD)}) {
        // The smallest angle is atan(5/20), about 14.036, reached at the far lower corner from
        // either point.
        EXPECT_GT(angle, 14.03) << x << "," << y;
        EXPECT_LE(angle, 90.0) << x << "," << y;
        // Distance from the nearest rounding boundary: 33.69 has fraction 0.69, so it lies 0.19
        // from the half.
        const double fromHalf = std::fabs(angle - std::floor(angle) - 0.5);
        EXPECT_GT(fromHalf, 0.0085) << x << "," << y;
      }
    }
  }
}

struct AngleCase {
  // Also becomes the suffix of the generated test name, so it must be unique within the suite and
  // a valid identifier part.
  const char *name;
  int x, y;
  const char *bac, *abd;
  friend void PrintTo(const AngleCase &c, std::ostream *out) { *out << c.name; }
};

class AngleTexts : public ExerciseFixture, public testing::WithParamInterface<AngleCase> {};

TEST_P(AngleTexts, NameTheRoundedAngles) {
  const AngleCase &c = GetParam();
  PoseAt(c.x, c.y);
  EXPECT_EQ(AngleText("BAC", exercise.AngleBAC, "."), c.bac);
  EXPECT_EQ(AngleText("ABD", exercise.AngleABD, "."), c.abd);
}

// With A at (0, 0) and B at (20, 0), crossing point (12, 8) gives atan(8/12) = 33.69, shown as 34,
// and atan(8/8) = 45.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AngleTexts,
    testing::Values(AngleCase{"Twelve_Eight", 12, 8, "Draw BAC 34 degrees", "Draw ABD 45 degrees"},
                    AngleCase{"AboveA", 0, 5, "Draw BAC 90 degrees", "Draw ABD 14 degrees"},
                    AngleCase{"AboveB", 20, 14, "Draw BAC 35 degrees", "Draw ABD 90 degrees"},
                    AngleCase{"Middle", 10, 10, "Draw BAC 45 degrees", "Draw ABD 45 degrees"},
                    AngleCase{"SteepAtA", 1, 14, "Draw BAC 86 degrees", "Draw ABD 36 degrees"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DegreesCase {
  const char *name;
  int x, y;
  // Selects which of the two computed angles is checked: BAC when true, ABD when false.
  bool atA;
  int degrees;
  friend void PrintTo(const DegreesCase &c, std::ostream *out) { *out << c.name; }
};

class ShownWholeDegrees : public ExerciseFixture,
                          public testing::WithParamInterface<DegreesCase> {};

// Ties the number to the text, so the two cannot round differently. The label "BAC" is used for
// both angles because only the degrees matter here.
TEST_P(ShownWholeDegrees, AreTheDegreesOfTheAngleText) {
  const DegreesCase &c = GetParam();
  PoseAt(c.x, c.y);
  const Real angle = c.atA ? exercise.AngleBAC : exercise.AngleABD;
  EXPECT_EQ(ShownDegrees(angle), c.degrees);
  EXPECT_EQ(AngleText("BAC", angle, "."), "Draw BAC " + std::to_string(c.degrees) + " degrees");
}

INSTANTIATE_TEST_SUITE_P(EdgeAngles, ShownWholeDegrees,
                         testing::Values(DegreesCase{"SmallestAtA", 20, 5, true, 14},
                                         DegreesCase{"SmallestAtB", 0, 5, false, 14},
                                         DegreesCase{"SteepestBelowARightAngle", 1, 14, true, 86},
                                         DegreesCase{"RightAngleAtA", 0, 9, true, 90},
                                         DegreesCase{"RightAngleAtB", 20, 9, false, 90},
                                         DegreesCase{"HalfARightAngle", 10, 10, true, 45},
                                         DegreesCase{"JustBelowThirtyFive", 20, 14, true, 35}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ShownDegrees, RoundATieAwayFromZeroAsTheTextDoes) {
  EXPECT_EQ(ShownDegrees(Real(34.5_ext)), 35);
  // Near 34.5 a 40-bit significand resolves about 6e-11, so the 1e-9 offset survives conversion to
  // Real and the value stays below the tie.
  EXPECT_EQ(ShownDegrees(Real(Extended(34.5) - Extended(1e-9))), 34);
}

TEST_F(ExerciseFixture, RightAnglesAreExactlyNinetyAndKeepTheirFraction) {
  PoseAt(0, 5);
  EXPECT_EQ(Extended(exercise.AngleBAC), 90.0_ext);
  EXPECT_NEAR(static_cast<double>(exercise.AngleABD), 14.0362434679, 1e-9);
}

// B moves to (12, 0) before PoseAt, putting the crossing point straight above it. With B left at
// (20, 0) the angle would be 45.
TEST_F(ExerciseFixture, AnglesAreMeasuredFromThePointsAsPlaced) {
  exercise.PointB = {Real(12), Real(0)};
  PoseAt(12, 8);
  EXPECT_EQ(Extended(exercise.AngleABD), 90.0_ext);
}

struct DistanceCase {
  const char *name;
  Extended guessX, guessY;
  const char *text;
  // Default crossing point for cases that omit it; ThreeAndFourOff is then (3, 4) away from (7,
  // 9), giving 5.0.
  int crossX = 7, crossY = 9;
  friend void PrintTo(const DistanceCase &c, std::ostream *out) { *out << c.name; }
};

class Distances : public ExerciseFixture, public testing::WithParamInterface<DistanceCase> {};

TEST_P(Distances, AreShownToOneDecimal) {
  const DistanceCase &c = GetParam();
  PoseAt(c.crossX, c.crossY);
  EXPECT_EQ(DistanceText(Distance(exercise.CrossPoint, Real(c.guessX), Real(c.guessY)), "."),
            c.text);
}

// The quarter offsets are exact in binary, so 0.25 and 12.25 are true ties; rounding half to even
// would show 0.2 and 12.2.
INSTANTIATE_TEST_SUITE_P(Examples, Distances,
                         testing::Values(DistanceCase{"Hit", 7, 9, "0.0"},
                                         DistanceCase{"ThreeAndFourOff", 10, 13, "5.0"},
                                         DistanceCase{"ThreeOff", 7, 6, "3.0"},
                                         DistanceCase{"JustOff", 7.01_ext, 9, "0.0"},
                                         DistanceCase{"QuarterOff", 7.25_ext, 9, "0.3"},
                                         DistanceCase{"TieAwayFromZero", 19.25_ext, 9, "12.3"},
                                         // In double the last digit comes out otherwise.
                                         DistanceCase{"ExtendedPrecision", -32043683676.625_ext,
                                                      293269257679.5_ext, "295014669393.5", 17,
                                                      12}),
                         [](const auto &info) { return std::string(info.param.name); });

// A guess 0.01 off also displays as 0.0, so a hit has to be recognised from the distance itself,
// not its text.
TEST_F(ExerciseFixture, OnlyAnExactGuessIsDistanceZero) {
  PoseAt(7, 9);
  EXPECT_EQ(Extended(Distance(exercise.CrossPoint, Real(7), Real(9))), 0.0_ext);
  EXPECT_GT(Extended(Distance(exercise.CrossPoint, Real(7.01_ext), Real(9))), 0.0_ext);
  EXPECT_EQ(DistanceText(Distance(exercise.CrossPoint, Real(19.25_ext), Real(9)), ","), "12,3");
}

// Both coordinates fit in a Real, but their hypotenuse, about 1.8e38, exceeds its limit of about
// 1.7e38. The second guess stays just under that limit, although its square would not fit.
TEST_F(ExerciseFixture, DistanceTooLargeToStoreOverflows) {
  PoseAt(7, 9);
  EXPECT_THROW(Distance(exercise.CrossPoint, Real(1e38_ext), Real(1.5e38_ext)),
               FloatingPointOverflow);
  EXPECT_NO_THROW(Distance(exercise.CrossPoint, Real(1.7e38_ext), Real(9)));
}

TEST(PickCrossPoint, DrawsEveryPointOfTheGridAndNothingElse) {
  Exercise exercise;
  exercise.Seed(12345);
  // The set drops repeats, so its final size counts distinct points: 21 columns times 10 rows.
  std::set<std::pair<double, double>> seen;
  for (int i = 0; i < 20000; ++i) {
    const TXYPoint point = exercise.PickCrossPoint();
    const double x = static_cast<double>(point.X), y = static_cast<double>(point.Y);
    ASSERT_EQ(x, std::floor(x));
    ASSERT_EQ(y, std::floor(y));
    ASSERT_TRUE(x >= 0 && x <= 20 && y >= 5 && y <= 14) << x << "," << y;
    seen.insert({x, y});
  }
  EXPECT_EQ(seen.size(), 210u);
}

// The same on every processor and C++ library.
TEST(PickCrossPoint, ASeedGivesTheseExercises) {
  Exercise exercise;
  // The list pins both values and order, so changing the generator or how many numbers a point
  // consumes breaks it.
  exercise.Seed(2024);
  const std::pair<int, int> expected[] = {{12, 12}, {14, 12}, {3, 10}, {0, 13}, {4, 14}, {2, 5},
                                          {15, 12}, {14, 11}, {9, 12}, {9, 5},  {0, 6},  {15, 14}};
  for (const auto &[x, y] : expected) {
    const TXYPoint point = exercise.PickCrossPoint();
    EXPECT_EQ(std::pair(static_cast<int>(point.X), static_cast<int>(point.Y)), std::pair(x, y));
  }
}

TEST(PickCrossPoint, TheSameSeedGivesTheSameExercises) {
  Exercise first, second;
  first.Seed(7);
  second.Seed(7);
  for (int i = 0; i < 50; ++i) {
    // Draws alternate between the two objects, so generator state shared between them would make
    // the sequences diverge.
    const TXYPoint a = first.PickCrossPoint(), b = second.PickCrossPoint();
    ASSERT_EQ(Extended(a.X), Extended(b.X));
    ASSERT_EQ(Extended(a.Y), Extended(b.Y));
  }
}

}  // namespace
}  // namespace vorlane

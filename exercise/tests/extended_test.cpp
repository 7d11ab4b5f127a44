// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "extended_printing.h"

namespace vorlane {
namespace {

using namespace literals;

// Checks Extended, a binary format with a 64-bit significand, down to the last bit: arithmetic,
// reading of decimals, ordering, not-a-number results and conversion to double. Expected values
// are mostly written as a whole significand times a power of two, so that no decimal conversion
// can blur them. Three tables each feed one parameterised test through a struct whose name field
// also names the test, and plain tests cover the rest. The tests share nothing but constants and
// can run in any order.
Extended Bits(std::uint64_t significand, int exponent) {
  return Extended::FromParts(false, significand, exponent);
}
Extended Pow2(int exponent) {
  return Bits(1, exponent);
}

const Extended kInfinity = std::numeric_limits<double>::infinity();
const Extended kLargest = Bits(~std::uint64_t{0}, 16320);  // just under 2^16384
const Extended kSmallest = Pow2(-16445);                   // the smallest subnormal

// Both values are worked out while the table is built, so the test body only compares them. A
// not-a-number result could not pass here, as it equals nothing; those results have a test of
// their own.
struct ArithmeticCase {
  const char *name;
  Extended result;
  Extended expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // object's bytes.
  friend void PrintTo(const ArithmeticCase &c, std::ostream *out) { *out << c.name; }
};

class ExtendedArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(ExtendedArithmetic, RoundsOnceToNearestWithTiesToEven) {
  EXPECT_EQ(GetParam().result, GetParam().expected);
  // Equality takes -0 and 0 as the same, so without this a lost sign, as in -2 * 0 giving 0, would
  // go unseen.
  EXPECT_EQ(GetParam().result.SignBit(), GetParam().expected.SignBit());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedArithmetic,
    testing::Values(
        // The last bit of 1 + 2^-63 is odd: half a unit more rounds up to the even value.
        ArithmeticCase{"SumTieToEvenUp", Bits((1ULL << 63) + 1, -63) + Pow2(-64),
                       Bits((1ULL << 63) + 2, -63)},
        ArithmeticCase{"SumTieToEvenDown", 1 + Pow2(-64), 1},
        // Far below half a unit, in either direction, leaves the larger operand.
        ArithmeticCase{"TinyDifference", 1 - Pow2(-200), 1},
        ArithmeticCase{"TinySum", Bits(~std::uint64_t{0}, -64) + Pow2(-300),
                       Bits(~std::uint64_t{0}, -64)},
        ArithmeticCase{"ExactCancellationIsPositiveZero", Extended(3) - 3, 0},
        ArithmeticCase{"ProductTieToEven",
                       Bits((1ULL << 32) + 1, 0) * Bits((1ULL << 32) - 1, 0) + 0,
                       Bits(~std::uint64_t{0}, 0)},
        ArithmeticCase{"OneThird", Extended(1) / 3, Bits(0xAAAAAAAAAAAAAAABULL, -65)},
        ArithmeticCase{"SquareRootOfTwo", Sqrt(2), Bits(0xB504F333F9DE6484ULL, -63)},
        // Below 2^-16382 the significand shrinks: multiples of 2^-16445, rounded once.
        ArithmeticCase{"HalfTheSmallestIsZero", kSmallest / 2, 0},
        ArithmeticCase{"ThreeQuartersOfTheSmallest", kSmallest * 0.75, kSmallest},
        ArithmeticCase{"SubnormalTieToEven", kSmallest * 1.5, Pow2(-16444)},
        ArithmeticCase{"SubnormalQuotient", Pow2(-16000) / Bits(3, 390),
                       Bits(0x2AAAAAAAAAAAABULL, -16445)},
        ArithmeticCase{"SubnormalSumIsExact", Pow2(-16383) + kSmallest,
                       Bits((1ULL << 62) + 1, -16445)},
        ArithmeticCase{"NegativeUnderflowKeepsItsSign", -kSmallest / 4, -Extended(0)},
        ArithmeticCase{"OverflowIsInfinite", kLargest * 2, kInfinity},
        ArithmeticCase{"TieAboveTheLargestOverflows", kLargest + Bits(1, 16319), kInfinity},
        ArithmeticCase{"BelowThatTieStays", kLargest + Bits(1, 16318), kLargest},
        // Zeros and infinities as the format has them.
        ArithmeticCase{"NegativeZerosSumToNegativeZero", -Extended(0) + -Extended(0), -Extended(0)},
        ArithmeticCase{"ZerosOfEitherSignSumToPositiveZero", -Extended(0) + 0, 0},
        ArithmeticCase{"ProductWithZeroTakesBothSigns", Extended(-2) * 0, -Extended(0)},
        ArithmeticCase{"QuotientByZeroIsInfinite", Extended(-1) / 0, -kInfinity},
        ArithmeticCase{"QuotientByInfinityIsZero", Extended(1) / -kInfinity, -Extended(0)},
        ArithmeticCase{"InfinityAbsorbsTheLargest", kInfinity - kLargest, kInfinity},
        ArithmeticCase{"SquareRootOfNegativeZero", Sqrt(-Extended(0)), -Extended(0)},
        ArithmeticCase{"SquareRootOfInfinity", Sqrt(kInfinity), kInfinity},
        ArithmeticCase{"SquareRootOfTheSmallest", Sqrt(kSmallest),
                       Bits(0xB504F333F9DE6484ULL, -8286)},
        ArithmeticCase{"ArcTangentOfInfinityIsHalfPi", Atan(-kInfinity),
                       -Bits(0xC90FDAA22168C235ULL, -63)},
        // Just above a tie, where only the remainder tells which way to round.
        ArithmeticCase{"SquareRootAboveATie", Sqrt(Bits(0x15E6A41FB348A745ULL, -121)),
                       Bits(0xD3C91B4D7A5AC99BULL, -94)},
        ArithmeticCase{"SubnormalQuotientAboveATie", kSmallest / Bits(0x6BB511C76A4B31D3ULL, -124),
                       Bits(0x26076BEE3B6BB945ULL, -16445)},
        // Far from a tie, the arc tangent is the nearest value too (as MPFR gives it).
        ArithmeticCase{"ArcTangentOfOne", Atan(1), Bits(0xC90FDAA22168C235ULL, -64)},
        ArithmeticCase{"ArcTangentOfTwoThirds", Atan(Extended(2) / 3),
                       Bits(0x968756B0331CAB69ULL, -64)},
        ArithmeticCase{"ArcTangentAboveOne", Atan(19), Bits(0xC254CFF128C35A93ULL, -63)},
        ArithmeticCase{"ArcTangentNearHalfPi", Atan(Pow2(40)), Bits(0xC90FDAA220E8C235ULL, -63)},
        ArithmeticCase{"ArcTangentOfASmallValue", Atan(Bits(3, -20)),
                       Bits(0xBFFFFFFFFDC00000ULL, -82)},
        ArithmeticCase{"ArcTangentNearTheSmallestWorkedOut", Atan(Bits(0x9E3779B97F4A7C15ULL, -93)),
                       Bits(0x9E3779B97F4A7C10ULL, -93)},
        // Just above 2^-32, x^3/3 is still more than half a unit: the nearest is below x.
        ArithmeticCase{"ArcTangentOfATinyValue", Atan(Bits(0xC151DF7D6EE5E2D6ULL, -95)),
                       Bits(0xC151DF7D6EE5E2D5ULL, -95)},
        ArithmeticCase{"ArcTangentOfANegativeValue", Atan(-1.25),
                       -Bits(0xE563E2BC237CF21BULL, -64)}),
    [](const auto &info) { return std::string(info.param.name); });

// The value meant is digits, read as a whole number, times 10^exponent.
struct DecimalCase {
  const char *name;
  const char *digits;
  int exponent;
  Extended expected;
  friend void PrintTo(const DecimalCase &c, std::ostream *out) { *out << c.name; }
};

class ReadingDecimals : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadingDecimals, GivesTheNearestValue) {
  EXPECT_EQ(Extended::FromDecimal(GetParam().digits, GetParam().exponent), GetParam().expected);
}

// Half the smallest subnormal is about 1.8226e-4951: 18 * 10^-4952 is just below and reads as 0,
// 19 * 10^-4952 is just above and reads as the smallest. IntegerAboveTie is 2^64 + 1 + 10^-10,
// where the last of thirty digits alone breaks the tie, so no digit may be dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingDecimals,
    testing::Values(DecimalCase{"OneTenth", "1", -1, Bits(0xCCCCCCCCCCCCCCCDULL, -67)},
                    DecimalCase{"Zero", "000", 7, 0},
                    // 2^64 + 1: a tie, to the even 2^64.
                    DecimalCase{"IntegerTie", "18446744073709551617", 0, Pow2(64)},
                    DecimalCase{"IntegerAboveTie", "184467440737095516170000000001", -10,
                                Bits((1ULL << 63) + 1, 1)},
                    DecimalCase{"Largest", "118973149535723176502", 4912, kLargest},
                    DecimalCase{"BeyondTheLargest", "119", 4930, kInfinity},
                    DecimalCase{"SmallestSubnormal", "36451995318824746", -4967, kSmallest},
                    DecimalCase{"BelowHalfTheSmallest", "18", -4952, 0},
                    DecimalCase{"AboveHalfTheSmallest", "19", -4952, kSmallest}),
    [](const auto &info) { return std::string(info.param.name); });

// A literal must agree with the same digits without their point, the exponent lowered by one for
// each digit after it: 1.5e-3 is 15 with -3 - 1 = -4. A literal that passed through double would
// fail at 0.1 already.
TEST(ExtendedLiterals, AreTheNearestValuesToTheirDecimals) {
  EXPECT_EQ(0.1_ext, Extended::FromDecimal("1", -1));
  EXPECT_EQ(57.295779513082320876798154814105170_ext,
            Extended::FromDecimal("57295779513082320876798154814105170", -33));
  EXPECT_EQ(1e18_ext, Extended::FromDecimal("1", 18));
  EXPECT_EQ(1.5e-3_ext, Extended::FromDecimal("15", -4));
}

TEST(ExtendedArcTangent, IsWithinOneUnitInTheLastPlace) {
  // pi/4 = 0.c90fdaa22168c234c4c6... in hexadecimal.
  const Extended quarterPi = Bits(0xC90FDAA22168C235ULL, -64);
  // From 0.5 up to 1 the unit in the last place is 2^-64, so a neighbour of the nearest value is
  // allowed here, while the table of cases asks for the nearest itself.
  EXPECT_LE(Abs(Atan(1) - quarterPi), Pow2(-64));
  // For so small an x the next term of the series, x^3/3, is far below half a unit, so x itself
  // comes back.
  EXPECT_EQ(Atan(-kSmallest), -kSmallest);
  EXPECT_EQ(Atan(0), 0);
}

TEST(ExtendedSpecialValues, UndefinedResultsAreNotANumber) {
  const Extended zero = 0;
  // The braced list lives as long as the loop, so the references stay valid. The last entry shows
  // that a not-a-number argument is passed on.
  for (const Extended &nan :
       {kInfinity - kInfinity, zero * kInfinity, zero / zero, kInfinity / kInfinity, Sqrt(-1),
        Sqrt(-kInfinity), Atan(zero / zero)}) {
    // Written without EXPECT_EQ or EXPECT_NE because the failing comparison with itself is the
    // very thing tested.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan.IsFinite());
    EXPECT_EQ(nan <=> 1, std::partial_ordering::unordered);
    EXPECT_FALSE(nan + 1 == nan + 1);
  }
}

TEST(ExtendedComparisons, OrderZerosSubnormalsAndInfinities) {
  EXPECT_EQ(-Extended(0), 0);
  EXPECT_EQ(-Extended(0) <=> Extended(0), std::partial_ordering::equivalent);
  EXPECT_LT(-kSmallest, -Extended(0));
  EXPECT_LT(-Extended(0), kSmallest);
  // The largest subnormal and the smallest normal value.
  EXPECT_LT(Bits(~std::uint64_t{0} >> 1, -16445), Pow2(-16382));
  // 2^63 - 1 units against 2^63 units of 2^-16445, both negated: for negative values the larger
  // magnitude has to come first.
  EXPECT_LT(-Pow2(-16382), -Bits(~std::uint64_t{0} >> 1, -16445));
  EXPECT_LT(kLargest, kInfinity);
  EXPECT_LT(-kInfinity, -kLargest);
  // 2^-63 is the gap between 1 and the next value, so this is the smallest difference there is to
  // notice above 1.
  EXPECT_GT(Extended(1) + Pow2(-63), 1);
  EXPECT_LT(-Extended(1) - Pow2(-63), -1);
}

struct DoubleCase {
  const char *name;
  Extended value;
  double expected;
  friend void PrintTo(const DoubleCase &c, std::ostream *out) { *out << c.name; }
};

class ToDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(ToDouble, RoundsToNearestWithTiesToEven) {
  const double result = static_cast<double>(GetParam().value);
  EXPECT_EQ(result, GetParam().expected);
  EXPECT_EQ(std::signbit(result), std::signbit(GetParam().expected));
}

constexpr double kDoubleSmallest = std::numeric_limits<double>::denorm_min();

// Just above 2^53 doubles are 2 apart: 2^53 + 1 and 2^53 + 3 are ties and go to the even
// neighbours 2^53 and 2^53 + 4. Subnormals count in units of 2^-1074: 3 * 2^-1076 is 0.75 units
// and becomes 1, and 0x1FFF * 2^-1086 is 8191 / 4096 units and becomes 2. (2^64 - 1) * 2^960 is
// below 2^1024 but rounds up to it, which is past the largest double.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToDouble,
    testing::Values(
        DoubleCase{"TieDownToEven", Bits((1ULL << 53) + 1, 0), 0x1p53},
        DoubleCase{"TieUpToEven", Bits((1ULL << 53) + 3, 0), 0x1p53 + 4},
        DoubleCase{"AboveTheTie", Bits((1ULL << 63) + (1ULL << 10) + 1, -63), 1 + 0x1p-52},
        DoubleCase{"SubnormalTieToZero", Pow2(-1075), 0},
        DoubleCase{"AboveThatTie", Bits(3, -1076), kDoubleSmallest},
        DoubleCase{"SubnormalKeepsFewerBits", Bits(0x1FFF, -1086), 2 * kDoubleSmallest},
        DoubleCase{"NegativeZero", -Extended(0), -0.0},
        DoubleCase{"BeyondTheLargestDouble", -Pow2(1024), -std::numeric_limits<double>::infinity()},
        DoubleCase{"RoundsUpToInfinity", Bits(~std::uint64_t{0}, 960),
                   std::numeric_limits<double>::infinity()},
        DoubleCase{"ExactBack", Extended(-kDoubleSmallest), -kDoubleSmallest},
        DoubleCase{"LargestDoubleBack", Extended(std::numeric_limits<double>::max()),
                   std::numeric_limits<double>::max()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ExtendedParts, GiveTheExactSignificandAndExponent) {
  const Extended::Parts third = (Extended(-1) / 3).Decompose();
  EXPECT_TRUE(third.negative);
  EXPECT_EQ(third.significand, 0xAAAAAAAAAAAAAAABULL);
  EXPECT_EQ(third.exponent, -65);
  // A subnormal comes back with significand 1, not shifted up until its top bit is set as the
  // third above is, so callers can't count on 64 significant bits.
  const Extended::Parts smallest = kSmallest.Decompose();
  EXPECT_EQ(smallest.significand, 1u);
  EXPECT_EQ(smallest.exponent, -16445);
  EXPECT_EQ(static_cast<double>(Extended(1) / 3), 1.0 / 3);
}

}  // namespace
}  // namespace vorlane

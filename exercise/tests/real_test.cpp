// SPDX-License-Identifier: GPL-3.0-or-later
#include "real.h"

#include <gtest/gtest.h>

#include <limits>

#include "extended_printing.h"

namespace vorlane {
namespace {

using namespace literals;

// Checks how an Extended value is rounded when it is stored as a Real with a 40-bit significand,
// where small magnitudes become zero, and where storing overflows. Pow2 builds exact powers of
// two, so the table can state inputs and expected results to the bit. Each rounding case
// constructs a Real and reads it back as an Extended to compare.
Extended Pow2(int exponent) {
  return Extended::FromParts(false, 1, exponent);
}

struct RoundingCase {
  const char *name;
  Extended value;
  Extended stored;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const RoundingCase &c, std::ostream *out) { *out << c.name; }
};

class RealRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(RealRounding, StoresTheNearest40BitValue) {
  EXPECT_EQ(Extended(Real(GetParam().value)), GetParam().stored);
}

// For values from 1 up to 2 the last kept bit is 2^-39, so 2^-40 is the first dropped bit. Set, it
// moves the magnitude up; clear, the rest is cut off, however many lower bits are set.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealRounding,
    testing::Values(
        // 1 + 2^-40 is a double, yet a tie for a 40-bit significand: away from zero.
        RoundingCase{"TieRoundsUp", 1 + Pow2(-40), 1 + Pow2(-39)},
        RoundingCase{"NegativeTieRoundsAwayFromZero", -(1 + Pow2(-40)), -(1 + Pow2(-39))},
        RoundingCase{"BelowTieRoundsDown", 1 + Pow2(-40) - Pow2(-60), 1},
        RoundingCase{"OnlyTheFirstDroppedBitDecides", 1 + Pow2(-41) + Pow2(-62), 1},
        RoundingCase{"CarryIntoTheExponent", 2 - Pow2(-41), 2},
        // 0.1 = 0.8 × 2^-3, and 0.8 × 2^40 = 879609302220.8.
        RoundingCase{"OneTenth", 0.1_ext, 879609302221.0 * Pow2(-43)},
        RoundingCase{"SmallestMagnitude", Pow2(-128), Pow2(-128)},
        RoundingCase{"BelowSmallestStoresZero", Pow2(-128) * (1 - Pow2(-30)), 0},
        RoundingCase{"TinyNegativeStoresZero", -Pow2(-140), 0},
        RoundingCase{"LargestMagnitude", Pow2(127) * (1 - Pow2(-40)), Pow2(127) * (1 - Pow2(-40))}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RealOverflow, RaisesFloatingPointOverflowAt2To127AfterRounding) {
  EXPECT_THROW(Real{Pow2(127)}, FloatingPointOverflow);
  EXPECT_THROW(Real{-Pow2(127)}, FloatingPointOverflow);
  // Rounds up to 2^127.
  EXPECT_THROW(Real{Pow2(127) * (1 - Pow2(-41))}, FloatingPointOverflow);
  EXPECT_THROW(Real{std::numeric_limits<double>::infinity()}, FloatingPointOverflow);
  EXPECT_FALSE(Real::TryFrom(Pow2(127)).has_value());
  try {
    Real{Pow2(200)};
    // Reached only if the construction did not throw; without it the test would pass without
    // having looked at the message.
    ADD_FAILURE() << "no overflow";
  } catch (const FloatingPointOverflow &failure) {
    EXPECT_STREQ(failure.what(), "Floating point overflow");
  }
}

TEST(RealArithmetic, RunsAtExtendedPrecisionUntilStored) {
  const Real third(Extended(1) / 3);
  // 2^41 / 3 ends in .67, so the stored third is 733007751851 × 2^-41. Three times that is 1 +
  // 2^-41, which Extended keeps and a 40-bit store rounds back to 1.
  const Extended product = third * 3;
  EXPECT_NE(product, 1);  // extended-precision product of the stored 40-bit third
  EXPECT_EQ(Extended(Real(product)), 1);
}

}  // namespace
}  // namespace vorlane

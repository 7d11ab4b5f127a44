// SPDX-License-Identifier: GPL-3.0-or-later
#include "real.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlane {
namespace {

const long double kOne = 1.0L;
long double Pow2(int exponent) {
  return std::ldexp(kOne, exponent);
}

struct RoundingCase {
  const char *name;
  long double value;
  long double stored;
  friend void PrintTo(const RoundingCase &c, std::ostream *out) { *out << c.name; }
};

class RealRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(RealRounding, StoresTheNearest40BitValue) {
  EXPECT_EQ(static_cast<long double>(Real(GetParam().value)), GetParam().stored);
}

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
        RoundingCase{"OneTenth", 0.1L, 879609302221.0L * Pow2(-43)},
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
  EXPECT_THROW(Real{HUGE_VALL}, FloatingPointOverflow);
  EXPECT_FALSE(Real::TryFrom(Pow2(127)).has_value());
  try {
    Real{Pow2(200)};
    ADD_FAILURE() << "no overflow";
  } catch (const FloatingPointOverflow &failure) {
    EXPECT_STREQ(failure.what(), "Floating point overflow");
  }
}

TEST(RealArithmetic, RunsAtExtendedPrecisionUntilStored) {
  const Real third(1.0L / 3);
  const long double product = third * 3;
  EXPECT_NE(product, 1.0L);  // extended-precision product of the stored 40-bit third
  EXPECT_EQ(static_cast<long double>(Real(product)), 1.0L);
}

}  // namespace
}  // namespace vorlane

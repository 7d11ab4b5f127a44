// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "number_text.h"
#include "report_layout.h"

namespace vorlane::sheets {
namespace {

// Checks that MissBands counts a miss in the lowest band whose upper edge it does not pass. Each
// case puts one distance on a marked sheet, beside a right answer without one, and expects a
// single 1 among zeros.
struct BandCase {
  const char *name;
  const char *distance;  // in centimetres, as a pupil's miss may lie
  std::size_t band;      // 0 is "up to 1", the last "over 10"
  friend void PrintTo(const BandCase &c, std::ostream *out) { *out << c.name; }
};

class MissBand : public testing::TestWithParam<BandCase> {};

TEST_P(MissBand, CountsAMissInTheBandThatReachesUpToIt) {
  const std::optional<Real> distance = ReadNumber(GetParam().distance, ".");
  ASSERT_TRUE(distance);
  ClassMarks marks;
  marks.exercises = 2;
  MarkedSheet sheet{1, "Ann Lee", {}, 1, 2};
  // A hit has no distance and falls in no band.
  sheet.answers.push_back({1, {Real(3), Real(4)}, "3", "4", "", Slip::Right, std::nullopt});
  sheet.answers.push_back({2, {Real(3), Real(4)}, "", "", "", Slip::Off, *distance});
  marks.sheets.push_back(sheet);
  // One more count than there are edges: the extra one takes whatever lies beyond the last edge.
  // The braces start all of them at zero.
  std::array<int, std::size(kMissBandEdges) + 1> expected{};
  expected[GetParam().band] = 1;
  EXPECT_EQ(MissBands(marks), expected);
}

// A distance on an edge stays in the lower band: 3 falls in band 2, while 3.000001 moves on to
// band 3, which reaches up to and includes 5.
INSTANTIATE_TEST_SUITE_P(
    Distances, MissBand,
    testing::Values(BandCase{"Tiny", "0.01", 0}, BandCase{"ExactlyOne", "1", 0},
                    BandCase{"JustOverOne", "1.000001", 1}, BandCase{"ExactlyTwo", "2", 1},
                    BandCase{"ExactlyThree", "3", 2}, BandCase{"JustOverThree", "3.000001", 3},
                    BandCase{"ExactlyFive", "5", 3}, BandCase{"ExactlyTen", "10", 4},
                    BandCase{"JustOverTen", "10.000001", 5}, BandCase{"Far", "250", 5}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane::sheets

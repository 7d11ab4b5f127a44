// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_options.h"

#include <gtest/gtest.h>

namespace vorlane::sheets {
namespace {

constexpr std::uint32_t kClock = 4242;

struct BadCase {
  const char *name;
  TypedOptions typed;
  const char *message;
  friend void PrintTo(const BadCase &c, std::ostream *out) { *out << c.name; }
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAMessageNamingTheOption) {
  const auto read = ReadSetOptions(GetParam().typed, Paper::A4, kClock);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), GetParam().message);
}

TypedOptions Pupils(const char *text) {
  return {text, {}, {}, {}};
}
TypedOptions Exercises(const char *text) {
  return {{}, text, {}, {}};
}
TypedOptions PaperNamed(const char *text) {
  return {{}, {}, text, {}};
}
TypedOptions Seed(const char *text) {
  return {{}, {}, {}, text};
}

INSTANTIATE_TEST_SUITE_P(
    Examples, BadOptions,
    testing::Values(
        BadCase{"NoPupils", Pupils("0"),
                "--pupils: expected a whole number from 1 to 500, got '0'"},
        BadCase{"TooManyPupils", Pupils("501"),
                "--pupils: expected a whole number from 1 to 500, got '501'"},
        BadCase{"NegativePupils", Pupils("-3"),
                "--pupils: expected a whole number from 1 to 500, got '-3'"},
        BadCase{"PupilsNotANumber", Pupils("thirty"),
                "--pupils: expected a whole number from 1 to 500, got 'thirty'"},
        BadCase{"PupilsHuge", Pupils("99999999999999999999999"),
                "--pupils: expected a whole number from 1 to 500, got '99999999999999999999999'"},
        BadCase{"NoExercises", Exercises("0"),
                "--exercises: expected a whole number from 1 to 10, got '0'"},
        BadCase{"TooManyExercises", Exercises("11"),
                "--exercises: expected a whole number from 1 to 10, got '11'"},
        BadCase{"FractionOfExercises", Exercises("2.5"),
                "--exercises: expected a whole number from 1 to 10, got '2.5'"},
        BadCase{"UnknownPaper", PaperNamed("a3"), "--paper: expected a4 or letter, got 'a3'"},
        BadCase{"SeedWithAFraction", Seed("12.5"),
                "--seed: expected a whole number from 0 to 4294967295, got '12.5'"},
        BadCase{"NegativeSeed", Seed("-1"),
                "--seed: expected a whole number from 0 to 4294967295, got '-1'"},
        BadCase{"SeedTooLarge", Seed("4294967296"),
                "--seed: expected a whole number from 0 to 4294967295, got '4294967296'"},
        BadCase{"EmptySeed", Seed(""),
                "--seed: expected a whole number from 0 to 4294967295, got ''"},
        BadCase{"SeedInHex", Seed("0x10"),
                "--seed: expected a whole number from 0 to 4294967295, got '0x10'"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadSetOptions, TakesWhatIsGivenAndDefaultsTheRest) {
  const auto defaults = std::get<SetOptions>(ReadSetOptions({}, Paper::Letter, kClock));
  EXPECT_EQ(defaults.pupils, 1);
  EXPECT_EQ(defaults.exercises, 5);
  EXPECT_EQ(defaults.paper, Paper::Letter);
  EXPECT_EQ(defaults.seed, kClock);

  const auto given = std::get<SetOptions>(
      ReadSetOptions({" 500 ", "10", "LETTER", "4294967295"}, Paper::A4, kClock));
  EXPECT_EQ(given.pupils, 500);
  EXPECT_EQ(given.exercises, 10);
  EXPECT_EQ(given.paper, Paper::Letter);
  EXPECT_EQ(given.seed, 4294967295u);

  const auto a4 =
      std::get<SetOptions>(ReadSetOptions({"1", "1", "a4", "0"}, Paper::Letter, kClock));
  EXPECT_EQ(a4.paper, Paper::A4);
  EXPECT_EQ(a4.seed, 0u);
}

}  // namespace
}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_options.h"

#include <gtest/gtest.h>

#include "catalogue.h"
#include "set_code.h"

namespace vorlane::sheets {
namespace {

// Stands in for the clock, and is the seed expected when none is typed. It must stay below
// kCodeSeeds, because a seed taken from the clock is brought into that range.
constexpr std::uint32_t kClock = 4242;

struct BadCase {
  const char *name;
  TypedOptions typed;
  // The whole English sentence, compared exactly, so any change of wording, limits or quoting in
  // the catalogue's English shows up here.
  std::string message;
  friend void PrintTo(const BadCase &c, std::ostream *out) { *out << c.name; }
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAMessageNamingTheOption) {
  // The reader gives either options or a Message; the paper and clock passed in are only defaults
  // and play no part in a refusal.
  const auto read = ReadSetOptions(GetParam().typed, Paper::A4, kClock);
  ASSERT_TRUE(std::holds_alternative<Message>(read));
  EXPECT_EQ(catalogue::Worded(std::get<Message>(read), catalogue::kEnglish), GetParam().message);
}

// The four values are positional: pupils, exercises, paper, seed. Empty braces mean that the
// option was not given, which differs from an empty text: Seed("") is refused, while a seed left
// out comes from the clock. Reordering the fields of TypedOptions would quietly send these texts
// to other options.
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
TypedOptions Code(const char *text) {
  TypedOptions typed;
  typed.code = text;
  return typed;
}
// An empty pupils or exercises text here means that the option is left out, so this helper cannot
// express an option typed as empty.
TypedOptions CodeWith(const char *code, const char *pupils, const char *exercises) {
  TypedOptions typed = Code(code);
  if (*pupils) typed.pupils = pupils;
  if (*exercises) typed.exercises = exercises;
  return typed;
}
TypedOptions LayoutNamed(const char *text) {
  TypedOptions typed;
  typed.layout = text;
  return typed;
}

// EZN2-NSKA is seed 1234 for 30 pupils of 5 exercises.
constexpr const char *kNotACode =
    "--code: expected a set code such as EZN2-NSKA or a seed from 0 to 4294967295, got ";

// Numbers are tried just outside their limits: 0 and 501 pupils, 0 and 11 exercises, and
// 4294967296, the first seed that no longer fits in 32 bits. For codes the two messages part by
// shape: EZN2-NSK is a symbol short and so not a code, while EZN2-NSKB has the right shape but
// fails its check. A code typed as ezn2nska is quoted back in its printed form, EZN2-NSKA, but the
// conflicting count is quoted as typed.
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
                "--seed: expected a whole number from 0 to 4294967295, got '0x10'"},
        BadCase{"CodeTooShort", Code("EZN2-NSK"), std::string(kNotACode) + "'EZN2-NSK'"},
        BadCase{"CodeInWords", Code("lucky"), std::string(kNotACode) + "'lucky'"},
        BadCase{"CodeEmpty", Code(""), std::string(kNotACode) + "''"},
        BadCase{"CodeSeedTooLarge", Code("4294967296"), std::string(kNotACode) + "'4294967296'"},
        BadCase{"CodeNegativeSeed", Code("-1"), std::string(kNotACode) + "'-1'"},
        BadCase{"CodeMistyped", Code("EZN2-NSKB"),
                "--code: the set code 'EZN2-NSKB' does not check out: a character may be "
                "mistyped"},
        BadCase{"CodeNeighboursSwapped", Code("ENZ2-NSKA"),
                "--code: the set code 'ENZ2-NSKA' does not check out: a character may be "
                "mistyped"},
        BadCase{"CodeForOtherPupils", CodeWith("EZN2-NSKA", "31", ""),
                "--pupils: the set code EZN2-NSKA is for 30 pupils, got '31'"},
        BadCase{"CodeForOtherExercises", CodeWith("ezn2nska", "30", "4"),
                "--exercises: the set code EZN2-NSKA is for 5 exercises, got '4'"},
        BadCase{"CodeAndSeed",
                [] {
                  // The seed is the very one that the code holds, and the pair is refused all the
                  // same: giving both is the error, not a disagreement between them. The lambda is
                  // called on the spot because no helper above sets both.
                  TypedOptions typed = Code("EZN2-NSKA");
                  typed.seed = "1234";
                  return typed;
                }(),
                "--code: give it or --seed, not both"},
        BadCase{"UnknownLayout", LayoutNamed("two-per-page"),
                "--layout: expected all-on-one or one-per-page, got 'two-per-page'"}),
    [](const auto &info) { return std::string(info.param.name); });

// std::get throws if the reader returns a Message, so a refusal of any of these inputs fails the
// test without a separate check.
TEST(ReadSetOptions, TakesWhatIsGivenAndDefaultsTheRest) {
  const auto defaults = std::get<SetOptions>(ReadSetOptions({}, Paper::Letter, kClock));
  EXPECT_EQ(defaults.pupils, 1);
  EXPECT_EQ(defaults.exercises, 5);
  EXPECT_EQ(defaults.paper, Paper::Letter);
  EXPECT_EQ(defaults.seed, kClock);

  // Surrounding spaces and letter case are ignored, and a typed paper beats the default. A typed
  // seed is kept as it is, even at the top of the 32-bit range where no code can hold it; only a
  // seed from the clock is reduced.
  const auto given = std::get<SetOptions>(
      ReadSetOptions({" 500 ", "10", "LETTER", "4294967295"}, Paper::A4, kClock));
  EXPECT_EQ(given.pupils, 500);
  EXPECT_EQ(given.exercises, 10);
  EXPECT_EQ(given.paper, Paper::Letter);
  EXPECT_EQ(given.seed, 4294967295u);

  // The reverse of the case above, with A4 typed over a Letter default. The seed 0 must survive as
  // a real value and not be taken for one left out.
  const auto a4 =
      std::get<SetOptions>(ReadSetOptions({"1", "1", "a4", "0"}, Paper::Letter, kClock));
  EXPECT_EQ(a4.paper, Paper::A4);
  EXPECT_EQ(a4.seed, 0u);
  EXPECT_EQ(a4.layout, Layout::AllOnOne);

  const auto onePerPage =
      std::get<SetOptions>(ReadSetOptions(LayoutNamed(" One-Per-Page "), Paper::A4, kClock));
  EXPECT_EQ(onePerPage.layout, Layout::OnePerPage);
}

// Whatever the clock says, the set made from it has a code.
TEST(ReadSetOptions, MakesSeedsThatFitInACode) {
  // The clocks are the least, the last that fits in a code as it is, the first that does not, and
  // the greatest of 32 bits.
  for (const std::uint32_t clock : {0u, kCodeSeeds - 1, kCodeSeeds, 4294967295u}) {
    const auto options = std::get<SetOptions>(ReadSetOptions({}, Paper::A4, clock));
    EXPECT_LT(options.seed, kCodeSeeds);
    // Nine characters are two groups of four symbols and the hyphen between them.
    EXPECT_EQ(SetCodeText(options).size(), 9u) << clock;
  }
}

TEST(ReadSetOptions, ACodeGivesTheSetItWasMadeFor) {
  // SetOptions lists pupils, exercises, paper, seed, whereas SetCode puts the seed first:
  // EZN2-NSKA is {30, 5, Paper::A4, 1234} here but {1234, 30, 5} there. A bare number typed as a
  // code is taken as a seed and carries no counts, so "77" alone falls back to 1 pupil and 5
  // exercises, and other counts may be given beside it.
  const struct {
    const char *name;
    TypedOptions typed;
    SetOptions expected;
  } cases[] = {
      {"code alone", Code("EZN2-NSKA"), {30, 5, Paper::A4, 1234}},
      {"code as typed", Code(" ezn2 nska "), {30, 5, Paper::A4, 1234}},
      {"code with the same counts", CodeWith("EZN2-NSKA", "30", "5"), {30, 5, Paper::A4, 1234}},
      {"old seed alone", Code("77"), {1, 5, Paper::A4, 77}},
      {"old seed with counts",
       CodeWith("4294967295", "12", "10"),
       {12, 10, Paper::A4, 4294967295u}},
      {"old option", Seed("77"), {1, 5, Paper::A4, 77}},
  };
  for (const auto &c : cases) {
    const auto read = ReadSetOptions(c.typed, Paper::A4, kClock);
    // The streamed part runs only when the check fails, that is when a Message is held, so
    // std::get<Message> does not throw on a good result.
    ASSERT_TRUE(std::holds_alternative<SetOptions>(read))
        << c.name << ": " << catalogue::Worded(std::get<Message>(read), catalogue::kEnglish);
    const auto &options = std::get<SetOptions>(read);
    EXPECT_EQ(options.pupils, c.expected.pupils) << c.name;
    EXPECT_EQ(options.exercises, c.expected.exercises) << c.name;
    EXPECT_EQ(options.seed, c.expected.seed) << c.name;
  }
}

}  // namespace
}  // namespace vorlane::sheets

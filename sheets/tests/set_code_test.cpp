// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_code.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "class_set.h"

namespace vorlane::sheets {
namespace {

// Codes printed on keys must go on meaning the same sets, so a few are pinned here.
struct PinnedCase {
  const char *name;
  SetCode content;
  const char *code;
  // GoogleTest finds this by argument-dependent lookup and prints a failing case by its name;
  // without it the struct would be shown as raw bytes.
  friend void PrintTo(const PinnedCase &c, std::ostream *out) { *out << c.name; }
};

class PinnedCodes : public testing::TestWithParam<PinnedCase> {};

// Each direction is held against the literal code, not against the other, so an encoder and a
// decoder that change together still fail here.
TEST_P(PinnedCodes, EncodeAndDecodeBothWays) {
  const PinnedCase &c = GetParam();
  EXPECT_EQ(EncodeSetCode(c.content), c.code);
  const auto decoded = DecodeSetCode(c.code);
  ASSERT_TRUE(std::holds_alternative<SetCode>(decoded));
  EXPECT_EQ(std::get<SetCode>(decoded), c.content);
}

// The content is given as seed, pupils, exercises, so {1234, 30, 5} is seed 1234 for 30 pupils of
// 5 exercises. The row of limits follows the constants: if one of them changes, its content
// changes and the pinned text no longer matches. The names become part of the test names, so they
// must be unique and hold letters and digits, no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Examples, PinnedCodes,
    testing::Values(PinnedCase{"Smallest", {0, 1, 1}, "A000-0000"},
                    PinnedCase{"ClassOfThirty", {1234, 30, 5}, "EZN2-NSKA"},
                    PinnedCase{"NextSeed", {1235, 30, 5}, "BXVT-4YRR"},
                    PinnedCase{"Largest", {kCodeSeeds - 1, kMaxPupils, kMaxExercises}, "MNHB-MYKG"},
                    PinnedCase{"OnePupilTen", {77, 1, 10}, "EPCG-B6DX"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecodeSetCode, ReadsACodeAsPeopleTypeIt) {
  const SetCode content{1234, 30, 5};
  const std::string code = EncodeSetCode(content);
  // The hyphen sits at index 4, so for EZN2-NSKA the two pieces join to EZN2NSKA.
  std::string lower = code, bare = code.substr(0, 4) + code.substr(5);
  // std::tolower is undefined for a negative value other than EOF, which a plain char may hold,
  // hence the step through unsigned char.
  for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string lookalikes = code;
  for (char &c : lookalikes) {
    if (c == '0') c = 'O';
    if (c == '1') c = 'l';
  }
  for (const std::string &typed :
       {lower, bare, " " + code + " ", code.substr(0, 4) + " " + code.substr(5), lookalikes}) {
    const auto decoded = DecodeSetCode(typed);
    ASSERT_TRUE(std::holds_alternative<SetCode>(decoded)) << typed;
    EXPECT_EQ(std::get<SetCode>(decoded), content) << typed;
  }
}

// A code holding both 0 and 1, typed with the letters that look like them.
struct LookAlikeCase {
  const char *name;
  char forZero;
  char forFirstOne;
  char forSecondOne;
  friend void PrintTo(const LookAlikeCase &c, std::ostream *out) { *out << c.name; }
};

class LookAlikes : public testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikes, ReadAsTheDigitsTheyLookLike) {
  // This content is picked for its code, which holds one 0 and two 1s. The two counts below guard
  // that: were the encoding to change, the replacements could find nothing to replace and the test
  // would prove nothing.
  const SetCode content{429, 30, 5};
  std::string typed = EncodeSetCode(content);
  ASSERT_EQ(std::count(typed.begin(), typed.end(), '0'), 1) << typed;
  ASSERT_EQ(std::count(typed.begin(), typed.end(), '1'), 2) << typed;
  bool firstOne = true;
  for (char &c : typed) {
    if (c == '0') c = GetParam().forZero;
    if (c == '1') {
      c = firstOne ? GetParam().forFirstOne : GetParam().forSecondOne;
      firstOne = false;
    }
  }
  const auto decoded = DecodeSetCode(typed);
  ASSERT_TRUE(std::holds_alternative<SetCode>(decoded)) << typed;
  EXPECT_EQ(std::get<SetCode>(decoded), content) << typed;
}

INSTANTIATE_TEST_SUITE_P(Typed, LookAlikes,
                         testing::Values(LookAlikeCase{"CapitalOAndI", 'O', 'I', 'I'},
                                         LookAlikeCase{"CapitalL", 'O', 'L', 'L'},
                                         LookAlikeCase{"SmallOAndL", 'o', 'l', 'l'},
                                         LookAlikeCase{"SmallI", 'o', 'i', 'i'},
                                         LookAlikeCase{"IAndLInOneCode", 'O', 'I', 'l'}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DecodeSetCode, TellsWhatIsNoCodeFromWhatIsMistyped) {
  // The rows fail for different reasons: seven or nine symbols instead of eight, a character
  // outside the alphabet (! or U), or eight digits with no letter. T is in the alphabet, yet
  // T000-0000 is refused as well, so the first symbol has a narrower range than the others.
  const struct {
    const char *typed;
    CodeFault fault;
  } cases[] = {
      {"", CodeFault::NotACode},          {"1234", CodeFault::NotACode},
      {"12345678", CodeFault::NotACode},  // a bare number is an old seed, never a code
      {"A000-000", CodeFault::NotACode},  {"A000-00000", CodeFault::NotACode},
      {"U000-0000", CodeFault::NotACode}, {"T000-0000", CodeFault::NotACode},
      {"A000-000!", CodeFault::NotACode}, {"A000-000U", CodeFault::NotACode},
  };
  for (const auto &c : cases) {
    const auto decoded = DecodeSetCode(c.typed);
    ASSERT_TRUE(std::holds_alternative<CodeFault>(decoded)) << c.typed;
    EXPECT_EQ(std::get<CodeFault>(decoded), c.fault) << c.typed;
  }
}

// Every seed, and every count at its limits, comes back from its code; and of the codes
// one slip away from a real one (a symbol changed, or two neighbours swapped) none is
// taken for a code.
TEST(SetCode, EveryContentComesBackAndEverySlipIsCaught) {
  // These are 32 symbols, the digits and the letters without I, L, O and U, so each symbol of a
  // code has 31 wrong replacements.
  constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  int slips = 0;
  for (std::uint32_t seed = 0; seed < kCodeSeeds; ++seed) {
    // The remainder runs from 0 to the limit less one, so the count runs from 1 to the limit: seed
    // 0 gives one pupil, seed kMaxPupils - 1 gives kMaxPupils, and the next starts again at one.
    const int pupils = 1 + static_cast<int>(seed % kMaxPupils);
    const int exercises = 1 + static_cast<int>(seed % kMaxExercises);
    const SetCode content{seed, pupils, exercises};
    const std::string code = EncodeSetCode(content);
    const auto decoded = DecodeSetCode(code);
    // A fatal check ends the test at the first bad seed instead of reporting a failure for every
    // one after it.
    ASSERT_TRUE(std::holds_alternative<SetCode>(decoded)) << code;
    ASSERT_EQ(std::get<SetCode>(decoded), content) << code;
    if (seed % 97 != 0) continue;  // slips on a sample: 8 × 31 + 7 per code
    for (std::size_t at = 0; at < code.size(); ++at) {
      if (code[at] == '-') continue;
      for (const char other : kSymbols) {
        if (other == code[at]) continue;
        std::string slip = code;
        slip[at] = other;
        ++slips;
        // Either fault will do here, since a changed symbol may leave something that is no code at
        // all; what matters is that no content comes back.
        EXPECT_FALSE(std::holds_alternative<SetCode>(DecodeSetCode(slip))) << code << " " << slip;
      }
      // A neighbour is the next symbol, not the next character: from index 3 the hyphen is stepped
      // over to index 5. At the last index, code[at + 1] reads the terminating null, which
      // std::string allows, and next then equals the size, so the line below skips it.
      const std::size_t next = code[at + 1] == '-' ? at + 2 : at + 1;
      // Swapping two equal symbols gives the same, valid code back, which would wrongly count as a
      // slip let through.
      if (next >= code.size() || code[at] == code[next]) continue;
      std::string swapped = code;
      std::swap(swapped[at], swapped[next]);
      ++slips;
      EXPECT_FALSE(std::holds_alternative<SetCode>(DecodeSetCode(swapped)))
          << code << " " << swapped;
    }
  }
  // Guards against a sample that shrinks unnoticed: at 255 slips a code at most, passing takes at
  // least 1961 sampled codes.
  EXPECT_GT(slips, 500000);
}

}  // namespace
}  // namespace vorlane::sheets

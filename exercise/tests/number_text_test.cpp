// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "extended_printing.h"

namespace vorlane {
namespace {

using namespace literals;
using namespace std::string_literals;

// Checks both directions between text and numbers: ReadNumber, which gives a Real or nothing, and
// FixedText and WholeText, which write a value for display. Each direction has tables of cases run
// by one parameterised test per function, with the decimal separator as part of the case. Typed
// values are held as Extended, which is wider than Real, so the tests can tell the rounding done
// when a value is stored from the rounding done when it is shown.
struct ReadCase {
  const char *name;
  // A std::string and not a plain pointer, because some cases contain a NUL, at which a C string
  // would end.
  std::string text;
  std::optional<Extended> value;  // as typed; compared after storing as a Real
  std::string separator = ".";
  friend void PrintTo(const ReadCase &c, std::ostream *out) { *out << c.name; }
};

class ReadingANumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingANumber, GivesTheStoredValueOrNone) {
  const ReadCase &c = GetParam();
  const std::optional<Real> read = ReadNumber(c.text, c.separator);
  // Stops the test when only one side has a value, so that the read value is not used below when
  // there is none.
  ASSERT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
  if (c.value) {
    // The expected value goes through Real too, since a number such as 123.456 is not exact in 40
    // bits. Both are then widened to Extended, which keeps every bit for the comparison.
    EXPECT_EQ(Extended(*read), Extended(Real(*c.value)));
  }
}

// One character and these blanks make exactly 63, the number of characters that count.
const std::string kBlanks62(62, ' ');

// The number may lack digits on one side of the separator or on both, so "." reads as 0, and an
// exponent letter without digits adds nothing, so "1e" reads as 1. A sign alone is no number.
// Blanks are allowed around the number but not within it or after its sign.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadingANumber,
    testing::Values(
        ReadCase{"Empty", "", std::nullopt}, ReadCase{"LonePlus", "+", std::nullopt},
        ReadCase{"LoneMinus", "-", std::nullopt},
        ReadCase{"CommaWhileSeparatorIsPoint", "1,5", std::nullopt},
        ReadCase{"TabBeforeDigits", "\t5", std::nullopt},
        ReadCase{"BlankInside", "5 5", std::nullopt},
        ReadCase{"BlankAfterSign", "- 5", std::nullopt}, ReadCase{"Letters", "abc", std::nullopt},
        ReadCase{"LoneSeparator", ".", 0}, ReadCase{"TrailingSeparator", "5.", 5},
        ReadCase{"LeadingSeparator", ".5", 0.5_ext}, ReadCase{"ExponentLetterAlone", "1e", 1},
        ReadCase{"ExponentSignAlone", "1e+", 1}, ReadCase{"BlanksAround", "   7   ", 7},
        ReadCase{"PlusSign", "+7", 7}, ReadCase{"MinusSign", "-7.25", -7.25_ext},
        ReadCase{"Exponent", "1e1", 10}, ReadCase{"CapitalExponentWithSign", "-1.5E+2", -150},
        ReadCase{"NegativeExponent", "25e-2", 0.25_ext}, ReadCase{"SevenPointZero", "7.0", 7},
        ReadCase{"ManyDigits", "000123.4560000", 123.456_ext},
        // A pasted text keeps its control characters, a NUL too: none is a blank.
        ReadCase{"NulInside", "7\0abc"s, std::nullopt},
        ReadCase{"NulAtTheEnd", "7\0"s, std::nullopt}, ReadCase{"NulAlone", "\0"s, std::nullopt},
        ReadCase{"StartOfHeadingAfterDigits", "7\x01", std::nullopt},
        ReadCase{"TabInside", "7\t0", std::nullopt},
        ReadCase{"TabAfterDigits", "7\t", std::nullopt},
        ReadCase{"DeleteAfterDigits", "7\x7f", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// 2^127 is about 1.70141e38, so 1.7e38 is read and 1.7015e38 is not. An exponent digit is taken
// while the value so far is below 500: 4999 passes through 4, 49 and 499, but 5000 has reached 500
// before its last digit and is refused, even with a significand of 0. In LetterBeforeTheCut the
// "x" is the 63rd character and spoils the number; in LetterAfterTheCut it is the 64th and is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReadingANumber,
    testing::Values(ReadCase{"JustBelow2To127", "1.7e38", 1.7e38_ext},
                    ReadCase{"2To127AndAbove", "1.7015e38", std::nullopt},
                    ReadCase{"TooLargeForAReal", "1e39", std::nullopt},
                    ReadCase{"BelowSmallestReadsZero", "1e-39", 0},
                    ReadCase{"AboveSmallest", "3e-39", 3e-39_ext},
                    ReadCase{"VeryLargeReadsNothing", "9e499", std::nullopt},
                    // The exponent's value never reaches 500 while it is zeros.
                    ReadCase{"LeadingZerosInExponent", "1e00000000000000000000000000000001", 10},
                    ReadCase{"ExponentReachingCap", "0e500", 0},
                    // The cap is exactly 500: 4999 is taken whole, a fourth digit after 500 is not.
                    ReadCase{"ExponentJustUnderCapTimesTen", "0e4999", 0},
                    ReadCase{"FarBelowExtendedRangeReadsZero", "1e-4999", 0},
                    ReadCase{"BelowExtendedSubnormalsReadsZero", "7e-4990", 0},
                    ReadCase{"DigitAfterExponentCap", "0e5000", std::nullopt},
                    ReadCase{"NegativeExponentPastCap", "1e-5000", std::nullopt},
                    ReadCase{"NegativeExponentAtCap", "1e-500", 0},
                    // Only the first 63 characters count: the "2" here is the 64th.
                    ReadCase{"CutAfter63Characters", kBlanks62 + "12", 1},
                    ReadCase{"LetterAfterTheCut", "7" + kBlanks62 + "x", 7},
                    ReadCase{"LetterBeforeTheCut", "7" + std::string(61, ' ') + "x", std::nullopt},
                    // Rounds to the same 40-bit value as 3, though not the same double.
                    ReadCase{"NearlyThreeIsThree", "3.000000000001", 3}),
    [](const auto &info) { return std::string(info.param.name); });

// In UTF-8 the Arabic separator takes two bytes. In CutCountsCharacters the text before the "7"
// has 62 characters but 63 bytes: counting bytes would cut off the "7" and read 1.5, while
// counting characters keeps it and finds a blank inside the number.
INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, ReadingANumber,
    testing::Values(ReadCase{"CommaReads", "1,5", 1.5_ext, ","},
                    ReadCase{"PointIsNotANumber", "1.5", std::nullopt, ","},
                    ReadCase{"ArabicSeparator", "1\u066b5", 1.5_ext, "\u066b"},
                    // Rounded to 64 bits, then to 40: a wider first rounding lands elsewhere.
                    ReadCase{"RoundedTwiceAsTheExtendedFormatDoes",
                             "0,00000000000000009651537027585704988843041191510806671125670622663",
                             Extended::FromParts(false, 0x1bd193cc77, -90), ","},
                    // Characters, not bytes: the final "7" is the 63rd character.
                    ReadCase{"CutCountsCharacters", "1\u066b5" + std::string(59, ' ') + "7",
                             std::nullopt, "\u066b"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadingANumber, NearlyThreeDiffersFromThreeAsADouble) {
  // Shows that NearlyThreeIsThree tests something: near 3 a Real moves in steps of 2^-38, about
  // 3.6e-12, so 1e-12 is rounded away, while a double still holds it.
  EXPECT_NE(3.000000000001, 3.0);
  EXPECT_EQ(Extended(*ReadNumber("3.000000000001", ".")), 3.0_ext);
}

// decimals is the number of digits after the separator. It has no effect in the cases from 10^18
// up, which are written with an exponent.
struct FixedCase {
  const char *name;
  Extended value;
  int decimals;
  std::string text;
  std::string separator = ".";
  friend void PrintTo(const FixedCase &c, std::ostream *out) { *out << c.name; }
};

class FixedPointDisplay : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedPointDisplay, WritesTheExpectedText) {
  const FixedCase &c = GetParam();
  EXPECT_EQ(FixedText(c.value, c.decimals, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPointDisplay,
    testing::Values(FixedCase{"TieTwelvePointTwoFive", 12.25_ext, 1, "12.3"},
                    FixedCase{"TieZeroPointTwoFive", 0.25_ext, 1, "0.3"},
                    FixedCase{"TieTwoPointFive", 2.5_ext, 0, "3"}, FixedCase{"Three", 3, 1, "3.0"},
                    FixedCase{"Five", 5, 1, "5.0"}, FixedCase{"Zero", 0, 1, "0.0"},
                    FixedCase{"BelowHalfATenth", 0.0499_ext, 1, "0.0"},
                    FixedCase{"NegativeRoundingToZero", -0.04_ext, 1, "0.0"},
                    FixedCase{"NegativeZeroDecimals", -0.4_ext, 0, "0"},
                    FixedCase{"NegativeTie", -12.25_ext, 1, "-12.3"},
                    FixedCase{"CarryIntoNewDigit", 9.96_ext, 1, "10.0"},
                    FixedCase{"WholeDegrees", 34.99202019855866_ext, 0, "35"},
                    FixedCase{"NoThousandsSeparators", 1234567.0_ext, 2, "1234567.00"},
                    FixedCase{"ManyDecimals", 0.5_ext, 4, "0.5000"},
                    FixedCase{"LargestFixed", 999999999999999999.0_ext, 0, "999999999999999999"},
                    FixedCase{"ExponentFormFrom1E18", 1e18_ext, 1, "1E18"},
                    FixedCase{"ExponentFormWithFraction", 1.5e20_ext, 1, "1.5E20"},
                    FixedCase{"ExponentFormSingleDigit", 2e20_ext, 1, "2E20"},
                    FixedCase{"NegativeExponentForm", -1.5e20_ext, 1, "-1.5E20"},
                    FixedCase{"EighteenDigitsFirst", Extended::FromParts(false, 1, 64), 0,
                              "1.84467440737095516E19"},
                    FixedCase{"CommaSeparator", 12.25_ext, 1, "12,3", ","},
                    FixedCase{"CommaInExponentForm", 1.5e20_ext, 1, "1,5E20", ","}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FixedPointDisplay, ShowsTheStoredRealRatherThanTheDouble) {
  // 0.15 stored as a Real lies just above 0.15; as a double just below.
  EXPECT_EQ(FixedText(Real(0.15_ext), 1, "."), "0.2");
  // Widening the double to Extended does not round it, so the value stays just below the tie and
  // goes down.
  EXPECT_EQ(FixedText(0.15, 1, "."), "0.1");
  // 10^18 is no Real: the nearest one lies below it and is written out in full.
  EXPECT_EQ(FixedText(Real(1e18_ext), 0, "."), "999999999999737856");
}

struct WholeCase {
  const char *name;
  Extended value;
  std::string text;
  std::string separator = ".";
  friend void PrintTo(const WholeCase &c, std::ostream *out) { *out << c.name; }
};

class WholeNumberText : public testing::TestWithParam<WholeCase> {};

// The expected texts are spelled out instead of taken from FixedText, so a mistake common to both
// functions would still show.
TEST_P(WholeNumberText, IsTheFixedPointDisplayWithoutDecimals) {
  const WholeCase &c = GetParam();
  EXPECT_EQ(WholeText(c.value, c.separator), c.text);
}

// 14.5 gives 15 and -2.5 gives -3, where ties to even would give 14 and -2. 85.4999 is rounded
// once, to 85; going through 85.5 first would give 86. The separator shows only when the exponent
// form has a fraction, as in 1,5E20.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberText,
    testing::Values(WholeCase{"Zero", 0, "0"}, WholeCase{"Seven", 7, "7"},
                    WholeCase{"Twenty", 20, "20"}, WholeCase{"StoredSeven", Real(7), "7"},
                    WholeCase{"TieAwayFromZero", 14.5_ext, "15"},
                    WholeCase{"NegativeTieAwayFromZero", -2.5_ext, "-3"},
                    WholeCase{"JustBelowATie", 85.4999_ext, "85"},
                    WholeCase{"NegativeRoundingToZero", -0.4_ext, "0"},
                    WholeCase{"NoSeparatorInAWholeNumber", 20, "20", ","},
                    WholeCase{"SeparatorOnlyInExponentForm", 1.5e20_ext, "1,5E20", ","}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane

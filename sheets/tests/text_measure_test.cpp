// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_measure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fallback_fonts.h"
#include "page_drawing.h"
#include "utf8_characters.h"

namespace vorlane::sheets {
namespace {

// Where a name would run into the next column of a table: 18 mm at 9 points.
constexpr double kRoom = 18;

// One name to fit into kRoom: `whole` says whether it comes back unchanged; otherwise the test
// works out from the result itself how much had to be kept.
struct FitCase {
  const char *test;
  std::string text;
  bool whole;
  // GoogleTest finds this through the argument's namespace and prints the case's name in place of
  // the struct's bytes.
  friend void PrintTo(const FitCase &c, std::ostream *out) { *out << c.test; }
};

class FittedText : public testing::TestWithParam<FitCase> {};

TEST_P(FittedText, IsCutShortWithAnEllipsisKeepingAsMuchAsFits) {
  const std::string &text = GetParam().text;
  const std::string shown = Fitted(text, 9, kRoom);
  // Measured by PageDrawing, so what Fitted takes to fit must agree with the width on the page.
  EXPECT_LE(PageDrawing::TextWidth(shown, 9), kRoom);
  if (GetParam().whole) {
    EXPECT_EQ(shown, text);
    return;
  }
  // Three bytes in UTF-8: the sizes below count bytes, not characters.
  const std::string ellipsis = "…";
  // Stops the test here, as the subtraction below would wrap round for a shorter result. An
  // ellipsis alone fails too: some of the name must be left.
  ASSERT_GT(shown.size(), ellipsis.size());
  const std::size_t kept = shown.size() - ellipsis.size();
  EXPECT_EQ(shown.substr(kept), ellipsis);
  // With the cut inside a letter, this would still hold; the check below looks at the whole next
  // letter.
  EXPECT_EQ(shown.substr(0, kept), text.substr(0, kept));
  // One character more would not fit.
  std::size_t next = kept + 1;
  while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
  // `next` has passed the continuation bytes, so the longer text ends on a whole letter: with 5
  // bytes kept and a two-byte letter next, it is 7, not 6.
  EXPECT_GT(PageDrawing::TextWidth(text.substr(0, next) + ellipsis, 9), kRoom);
}

// The function at the end turns `test` into part of the test's name, so each must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, FittedText,
    testing::Values(FitCase{"Short", "Ann Lee", true},
                    FitCase{"Long", "Bartholomew Featherstonehaugh", false},
                    FitCase{"LongWithLettersOfTwoBytes", "Zoë Brzęczyszczykiewiczówna", false},
                    FitCase{"CutJustBeforeALetterOfTwoBytes", "Zoë Brzęczyszcęęęęęęęęęęęę", false},
                    FitCase{"InAnotherScript", "王小明王小明王小明", false}),
    [](const auto &info) { return std::string(info.param.test); });

// A text, the width in millimetres to break it at, and the exact lines expected.
struct WrapCase {
  const char *test;
  std::string text;
  double width;
  std::vector<std::string> lines;
  friend void PrintTo(const WrapCase &c, std::ostream *out) { *out << c.test; }
};

class WrappedText : public testing::TestWithParam<WrapCase> {};

TEST_P(WrappedText, BreaksAfterASpaceOrElseWithinAWord) {
  // Three letters W of 3.3 mm fit in 10 mm and a fourth does not, hence "WWW" and "WW" for five of
  // them.
  const std::vector<std::string> lines = Wrapped(GetParam().text, 10, GetParam().width);
  EXPECT_EQ(lines, GetParam().lines);
  // Within the width, unless a line is a letter wider alone.
  for (const std::string &line : lines) {
    // Counted in characters, since one letter may take several bytes. A line of one letter is let
    // off: a W cannot be made to fit in 2 mm.
    if (Utf8Characters(line).size() > 1) {
      EXPECT_LE(PageDrawing::TextWidth(line, 10), GetParam().width) << line;
    }
  }
}

// At 10 points "Ann Lee" is 12.6 mm wide, "Ann" 6.3 and "Lee" 5.6; "W" 3.3.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrappedText,
    testing::Values(WrapCase{"Empty", "", 20, {""}}, WrapCase{"OnlySpaces", "   ", 20, {""}},
                    WrapCase{"Fits", "Ann Lee", 20, {"Ann Lee"}},
                    WrapCase{"AtTheSpace", "Ann Lee", 10, {"Ann", "Lee"}},
                    WrapCase{"SpacesAtTheBreakLeftOut", "  Ann    Lee  ", 10, {"Ann", "Lee"}},
                    WrapCase{"WithinAWordTooWideAlone", "WWWWW", 10, {"WWW", "WW"}},
                    WrapCase{"AWordTooWideAfterAShortOne", "A WWWWWW", 10, {"A", "WWW", "WWW"}},
                    WrapCase{"ALetterWiderThanTheLine", "WW", 2, {"W", "W"}},
                    WrapCase{"LettersOfTwoBytes", "ęęęęęęęę", 10, {"ęęęęę", "ęęę"}},
                    WrapCase{"LineEndsAndTabsAsSpaces", "Ann\r\nLee\tJo", 100, {"Ann  Lee Jo"}},
                    WrapCase{"BrokenAtALineEnd", "Ann\nLee", 10, {"Ann", "Lee"}}),
    [](const auto &info) { return std::string(info.param.test); });

// The spaces on both sides stay with the Latin stretches, because the main font has a space too.
TEST(TextRuns, GiveEachStretchTheFontThatHasItsLetters) {
  const std::vector<TextRun> runs = TextRuns("Wen 李 Lee", 10, true);
  // Fatal, as the lines below index three runs.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Wen ");
  EXPECT_EQ(runs[0].face, 0);
  EXPECT_EQ(runs[1].text, "李");
  // Fatal as well: the number goes to FallbackFace next, and 0 or kNoFace names no fallback font.
  ASSERT_GT(runs[1].face, 0) << "a font with Chinese letters, as fonts-wqy-microhei installs";
  EXPECT_NE(FallbackFace(runs[1].face).Glyph(U'李'), 0);
  EXPECT_EQ(runs[2].text, " Lee");
  EXPECT_EQ(runs[2].face, 0);
  // Splitting must not change the total. The two sides add up in a different order, so they are
  // compared with the few last-place units that EXPECT_DOUBLE_EQ allows.
  EXPECT_DOUBLE_EQ(runs[0].widthMm + runs[1].widthMm + runs[2].widthMm,
                   TextWidthMm("Wen 李 Lee", 10, true));
  EXPECT_DOUBLE_EQ(runs[1].widthMm, FallbackFace(runs[1].face).WidthMm("李", 10));
}

}  // namespace
}  // namespace vorlane::sheets

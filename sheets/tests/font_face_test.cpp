// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_face.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "sans_fonts.h"

namespace vorlane::sheets {
namespace {

// Checks text widths in the regular and bold faces against known advances, which characters have a
// glyph, and that broken or missing font data is refused. The expected widths are worked out here
// from font units, not taken from the code under test. A text of 1366 units at 10 points is 1366 /
// 2048 * 10 = 6.67 points wide, which this factor turns into 2.353 mm.
constexpr double kMmPerPoint = 25.4 / 72;

// Liberation Sans keeps Arial's advance widths, in 2048ths of an em.
struct AdvanceCase {
  const char *name;
  bool bold;
  std::string text;
  int units;
  friend void PrintTo(const AdvanceCase &c, std::ostream *out) { *out << c.name; }
};

class SansWidth : public testing::TestWithParam<AdvanceCase> {};

TEST_P(SansWidth, IsArialsAdvanceAtThePointSize) {
  const AdvanceCase &c = GetParam();
  for (const double points : {8.0, 10.0, 26.0}) {
    SCOPED_TRACE(points);
    EXPECT_NEAR(SansFace(c.bold).WidthMm(c.text, points), c.units / 2048.0 * points * kMmPerPoint,
                1e-9);
  }
}

// Each count of units is the plain sum of the characters' advances. AVAWA is three A's, a V and a
// W, 4098 + 1366 + 1933 = 7397, with nothing taken off for kerning.
INSTANTIATE_TEST_SUITE_P(Texts, SansWidth,
                         testing::Values(AdvanceCase{"Digits", false, "0123456789", 10 * 1139},
                                         AdvanceCase{"BoldDigits", true, "0123456789", 10 * 1139},
                                         AdvanceCase{"Space", false, " ", 569},
                                         AdvanceCase{"CapitalA", false, "A", 1366},
                                         AdvanceCase{"BoldCapitalA", true, "A", 1479},
                                         AdvanceCase{"KerningPairsAddUp", false, "AVAWA",
                                                     3 * 1366 + 1366 + 1933},
                                         AdvanceCase{"NarrowAndWide", false, "im", 455 + 1706},
                                         AdvanceCase{"BoldNarrowAndWide", true, "im", 569 + 1821},
                                         AdvanceCase{"Empty", false, "", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SansFace, HasAGlyphForEveryCharacterThePagesPrint) {
  for (const bool bold : {false, true}) {
    // Glyph 0 is what a TrueType font keeps for characters it lacks.
    for (const char32_t c : {U'A', U'z', U'0', U'°', U'…', U'ë', U'ß', U'€'})
      EXPECT_NE(SansFace(bold).Glyph(c), 0) << static_cast<unsigned>(c);
  }
}

TEST(SansFace, HasNoGlyphForAScriptItDoesNotCover) {
  EXPECT_EQ(SansFace(false).Glyph(U'李'), 0);
  EXPECT_EQ(SansFace(false).Glyph(U'\U0001F600'), 0);
}

// Gives an empty string if the file can't be opened, which then fails the first assertion of the
// test below.
std::string FontFile() {
  std::ifstream file(SansFace(false).path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(FontFace, TurnsDownWhatIsNotAWholeFont) {
  const std::string font = FontFile();
  // The whole font has to load first, or the refusals below would prove nothing.
  ASSERT_TRUE(FontFace::FromBytes(font));
  EXPECT_FALSE(FontFace::FromBytes(""));
  EXPECT_FALSE(FontFace::FromBytes("not a font at all, only text"));
  EXPECT_FALSE(FontFace::FromBytes(font.substr(0, 400)));
  EXPECT_FALSE(FontFace::FromFile("/nonexistent/LiberationSans-Regular.ttf"));
}

}  // namespace
}  // namespace vorlane::sheets

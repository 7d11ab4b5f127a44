// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "sans_fonts.h"

namespace vorlane::sheets {
namespace {

// Checks the JSON text that PageJson writes for a laid-out page, and that GiveSansFace swaps a
// font only for usable bytes. Each item case is written alone on a page of 297 by 210 and compared
// character by character with its expected array.
struct ItemCase {
  const char *name;
  PageItem item;
  std::string json;
};

class PageJsonItem : public testing::TestWithParam<ItemCase> {};

TEST_P(PageJsonItem, IsWrittenAsItsArray) {
  const ItemCase &c = GetParam();
  EXPECT_EQ(PageJson({297, 210, {c.item}}), R"({"w":297,"h":210,"items":[)" + c.json + "]}");
}

INSTANTIATE_TEST_SUITE_P(
    Items, PageJsonItem,
    testing::Values(
        ItemCase{"GreyLine", LineItem{16, 198, 16, 18, 0.2, 0xAA}, R"(["L",16,198,16,18,0.2,170])"},
        ItemCase{"BlackRectangle", RectangleItem{6.5, 98, 2, 100}, R"(["R",6.5,98,2,100,0])"},
        ItemCase{"Frame", FrameItem{275.0778, 29.7, 14.9222, 7.5, 0.3},
                 R"(["F",275.0778,29.7,14.9222,7.5,0.3])"},
        ItemCase{"Dot", DotItem{216, 198, 1.1}, R"(["D",216,198,1.1])"},
        ItemCase{"BoldText", TextItem{16, 12, 11, true, "Vorlane class sheet"},
                 R"(["T",16,12,11,1,"Vorlane class sheet"])"},
        ItemCase{"RoundedToATenThousandth", LineItem{1.23456, 0.00004, 2.99996, 9.87654321, 0.7},
                 R"(["L",1.2346,0,3,9.8765,0.7,0])"},
        ItemCase{"Negative", DotItem{-1.5, -0.00004, 0.0005}, R"(["D",-1.5,0,0.0005])"},
        ItemCase{"QuotesAndBackslashes", TextItem{0, 0, 8, false, R"(a "b" \c)"},
                 R"(["T",0,0,8,0,"a \"b\" \\c"])"},
        ItemCase{"ControlCharactersAndNul",
                 TextItem{0, 0, 8, false, std::string("tab\there\nnul", 12) + '\0' + "end"},
                 R"(["T",0,0,8,0,"tab\u0009here\u000anul\u0000end"])"},
        ItemCase{"Utf8AsItStands", TextItem{0, 0, 8, false, "Zoë 90°"},
                 R"(["T",0,0,8,0,"Zoë 90°"])"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PageJson, KeepsTheDrawingOrderAndAnEmptyPage) {
  EXPECT_EQ(PageJson({215.9, 279.4, {}}), R"({"w":215.9,"h":279.4,"items":[]})");
  // The dot comes before the line on purpose: later items are drawn over earlier ones, so the
  // order must survive.
  EXPECT_EQ(PageJson({10, 20, {DotItem{1, 2, 3}, LineItem{1, 2, 3, 4, 5, 6}}}),
            R"({"w":10,"h":20,"items":[["D",1,2,3],["L",1,2,3,4,5,6]]})");
}

TEST(GiveSansFace, TakesAFontsBytesAndRefusesOthers) {
  // Taken before any font is given, this is the width both later measurements must equal.
  const double width = SansFace(true).WidthMm("Sheet 1 of 30", 10);
  std::ifstream file(VORLANE_FONT_FOLDER "/LiberationSans-Bold.ttf", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  ASSERT_FALSE(bytes.empty());
  // The refusals come before the accepted font, so that the unchanged width shows the face in use
  // survived them. The second one is a real font cut off after 200 bytes.
  EXPECT_FALSE(GiveSansFace(true, "not a font"));
  EXPECT_FALSE(GiveSansFace(true, bytes.substr(0, 200)));
  EXPECT_EQ(SansFace(true).WidthMm("Sheet 1 of 30", 10), width);
  EXPECT_TRUE(GiveSansFace(true, bytes));
  EXPECT_EQ(SansFace(true).WidthMm("Sheet 1 of 30", 10), width);
}

}  // namespace
}  // namespace vorlane::sheets

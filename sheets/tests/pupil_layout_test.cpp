// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "page_reading.h"

namespace vorlane::sheets {
namespace {

// Checks what LayOutPupilPages puts on a pupil's pages by searching their item lists for lines,
// dots, bars, frames and texts. Set makes a small class set, PupilPagesOf collects its pages, and
// FindText picks out one text. The PupilPage tests run on A4 and US Letter, since the grid hangs
// on the bottom-left corner of either; the rest vary the layout and the number of pupils and
// exercises. Positions are in millimetres with Y growing downwards, so "above" means a smaller y.
ClassSet Set(Paper paper, Layout layout = Layout::AllOnOne, int pupils = 2, int exercises = 5) {
  SetOptions options;
  options.pupils = pupils;
  options.exercises = exercises;
  options.paper = paper;
  // A fixed seed, so that every run asks for the same exercises.
  options.seed = 11;
  options.layout = layout;
  return MakeClassSet(options);
}

std::vector<Page> PupilPagesOf(const ClassSet &set) {
  return PagesOf(LayOutPupilPages, set);
}

// Gives the first item, in drawing order, whose whole text equals `text`, or null. The pointer
// leads into `page`, so the page must be a variable that outlives it, not a temporary.
const TextItem *FindText(const Page &page, const std::string &text) {
  for (const PageItem &item : page.items)
    if (const auto *it = std::get_if<TextItem>(&item); it && it->text == text) return it;
  return nullptr;
}

// A stands 16 mm from the left edge and 12 mm above the bottom edge, whatever the paper.
struct PaperCase {
  const char *name;
  Paper paper;
  double widthMm;
  double heightMm;
  friend void PrintTo(const PaperCase &c, std::ostream *out) { *out << c.name; }
};

// Lays the set out anew on each call of FirstPage, so a test that keeps pointers into the page
// first stores it in a variable.
class PupilPage : public testing::TestWithParam<PaperCase> {
 protected:
  // The y of the base line from A to B: 210 - 12 = 198 on A4, 215.9 - 12 = 203.9 on US Letter.
  double BaseY() const { return GetParam().heightMm - 12; }
  Page FirstPage() const { return PupilPagesOf(Set(GetParam().paper)).front(); }
};

TEST_P(PupilPage, IsTheLandscapePaperItself) {
  const Page page = FirstPage();
  EXPECT_DOUBLE_EQ(page.widthMm, GetParam().widthMm);
  EXPECT_DOUBLE_EQ(page.heightMm, GetParam().heightMm);
}

TEST_P(PupilPage, HasTheGridsCentimetreLinesAndTheBlackBaseLine) {
  std::vector<LineItem> vertical;
  std::vector<LineItem> horizontal;
  std::vector<LineItem> base;
  for (const LineItem &line : ItemsOf<LineItem>(FirstPage())) {
    // The base line is told from other black lines by its width alone, so a second black line of
    // 0.7 would fail the count below.
    if (line.grey == kBlack && line.widthMm == 0.7) base.push_back(line);
    // Grid lines are known by their grey; all other lines, such as those to write on, are passed
    // over.
    if (line.grey != 0xAA) continue;
    (line.x1 == line.x2 ? vertical : horizontal).push_back(line);
  }
  // X runs from 0 to 20 with both ends drawn, hence 21 lines.
  ASSERT_EQ(vertical.size(), 21u);
  // Only Y = 1 to 18 are grey, since the black base line stands at Y = 0.
  ASSERT_EQ(horizontal.size(), 18u);
  for (std::size_t cm = 0; cm < vertical.size(); ++cm) {
    SCOPED_TRACE("X = " + std::to_string(cm));
    EXPECT_DOUBLE_EQ(vertical[cm].x1, 16 + 10.0 * static_cast<double>(cm));
    EXPECT_DOUBLE_EQ(vertical[cm].y1, BaseY());
    // Lines run from the base upwards, 18 cm: from 198 to 18 on A4.
    EXPECT_DOUBLE_EQ(vertical[cm].y2, BaseY() - 180);
    EXPECT_DOUBLE_EQ(vertical[cm].widthMm, 0.2);
  }
  // Counts from 1 because there is no grey line at 0, so the line for Y = cm sits at index cm - 1.
  for (std::size_t cm = 1; cm <= horizontal.size(); ++cm) {
    SCOPED_TRACE("Y = " + std::to_string(cm));
    const LineItem &line = horizontal[cm - 1];
    EXPECT_DOUBLE_EQ(line.y1, BaseY() - 10.0 * static_cast<double>(cm));
    EXPECT_DOUBLE_EQ(line.y2, line.y1);
    EXPECT_DOUBLE_EQ(line.x1, 16);
    EXPECT_DOUBLE_EQ(line.x2, 216);
  }
  ASSERT_EQ(base.size(), 1u);
  EXPECT_DOUBLE_EQ(base[0].y1, BaseY());
  EXPECT_DOUBLE_EQ(base[0].x2 - base[0].x1, 200);
}

TEST_P(PupilPage, PutsAAndBOnTheEndsOfTheBaseLine) {
  const Page page = FirstPage();
  const std::vector<DotItem> dots = ItemsOf<DotItem>(page);
  // The dots are drawn A first, and the checks below rely on that order.
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_DOUBLE_EQ(dots[0].x, 16);
  EXPECT_DOUBLE_EQ(dots[1].x, 216);
  for (const DotItem &dot : dots) EXPECT_DOUBLE_EQ(dot.y, BaseY());
  const TextItem *a = FindText(page, "A");
  const TextItem *b = FindText(page, "B");
  ASSERT_TRUE(a && b);
  // Both letters lean inwards and stand above the base line: A starts right of its dot, B starts
  // left of its own.
  EXPECT_GT(a->x, dots[0].x);
  EXPECT_LT(b->x, dots[1].x);
  EXPECT_LT(a->y, BaseY());
  EXPECT_DOUBLE_EQ(a->y, b->y);
}

TEST_P(PupilPage, HasBothCheckBarsTenCentimetresLong) {
  const std::vector<RectangleItem> bars = ItemsOf<RectangleItem>(FirstPage());
  // The bar across the top is drawn first, the one up the left side second.
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(bars[0].width, 100);
  EXPECT_DOUBLE_EQ(bars[0].height, 2);
  EXPECT_DOUBLE_EQ(bars[1].width, 2);
  EXPECT_DOUBLE_EQ(bars[1].height, 100);
  // Up the left beside Y = 0 to 10, and as far from the left edge as the other is from the top.
  EXPECT_DOUBLE_EQ(bars[1].y + bars[1].height, BaseY());
  EXPECT_DOUBLE_EQ(bars[1].x, bars[0].y);
  for (const RectangleItem &bar : bars) EXPECT_EQ(bar.grey, kBlack);
}

// Only the numbers along X are checked, each for being centred under its line.
TEST_P(PupilPage, NumbersEachGridLineBesideIt) {
  const Page page = FirstPage();
  for (int cm = 0; cm <= 20; ++cm) {
    SCOPED_TRACE("X = " + std::to_string(cm));
    // Looking below the base line only keeps an equal number printed higher up from being taken
    // for the X label.
    const auto texts = ItemsOf<TextItem>(page);
    const auto label = std::find_if(texts.begin(), texts.end(), [&](const TextItem &text) {
      return text.text == std::to_string(cm) && text.y > BaseY();
    });
    ASSERT_NE(label, texts.end());
    const double middle = label->x + PageDrawing::TextWidth(label->text, label->points) / 2;
    // The middle is worked out from a measured width, so rounding may leave a tiny difference.
    EXPECT_NEAR(middle, 16 + 10.0 * cm, 1e-9);
  }
}

// The line to write on after a field's label, from the label's end.
double FieldRoom(const Page &page, const std::string &label) {
  const TextItem *text = FindText(page, label);
  // A missing label gives no room, so the caller's check fails instead of reading through null.
  if (!text) return 0;
  const double end = text->x + PageDrawing::TextWidth(label, text->points);
  // The writing line is the one 0.6 below the label's baseline that starts less than 2 after the
  // label's end. The y is compared exactly, so the layout has to reach it by the same sum.
  for (const LineItem &line : ItemsOf<LineItem>(page))
    if (line.y1 == text->y + 0.6 && line.x1 > end && line.x1 < end + 2) return line.x2 - end;
  return 0;
}

TEST_P(PupilPage, LeavesRoomToWriteTheNameClassAndDate) {
  const Page page = FirstPage();
  EXPECT_GT(FieldRoom(page, "Name:"), 35);
  EXPECT_GT(FieldRoom(page, "Class:"), 20);
  EXPECT_GT(FieldRoom(page, "Date:"), 20);
}

// The instructions stand between the top bar and the grid, at 9 points, within its width.
TEST_P(PupilPage, PrintsTheInstructionsAtNinePointsAboveTheGrid) {
  const Page page = FirstPage();
  int lines = 0;
  for (const TextItem &text : ItemsOf<TextItem>(page)) {
    // rfind with position 0 tests only the start of the text, so this picks the two instruction
    // lines by their opening words.
    if (text.text.rfind("Draw each angle", 0) != 0 && text.text.rfind("Read where", 0) != 0)
      continue;
    ++lines;
    EXPECT_EQ(text.points, 9) << text.text;
    EXPECT_DOUBLE_EQ(text.x, 16);
    EXPECT_LE(PageDrawing::TextWidth(text.text, 9), 200) << text.text;
    // A point is about 0.3528 mm, so 9 points are 3.18 mm. Of that, 0.73 (2.32 mm) is allowed
    // above the baseline and 0.22 (0.70 mm) below. On A4, where the grid's top is at 198 - 180 =
    // 18, the baseline must lie between about 10.82 and 17.30.
    EXPECT_GT(text.y - 9 * 0.3528 * 0.73, 8.5) << "below the top bar: " << text.text;
    EXPECT_LT(text.y + 9 * 0.3528 * 0.22, BaseY() - 180) << "above the grid: " << text.text;
  }
  // Without this count, reworded instructions would match neither opening and the test would pass
  // without checking anything.
  EXPECT_EQ(lines, 2);
}

INSTANTIATE_TEST_SUITE_P(Papers, PupilPage,
                         testing::Values(PaperCase{"A4", Paper::A4, 297, 210},
                                         PaperCase{"USLetter", Paper::Letter, 279.4, 215.9}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PupilExercise, StandsInTheColumnRightOfTheGridLineByLine) {
  const ClassSet set = Set(Paper::A4);
  const Page page = PupilPagesOf(set).front();
  const SheetExercise &first = set.sheets[0].exercises[0];
  // Listed from top to bottom as they should stand on the page; the loop below needs this order.
  const std::vector<std::string> lines = {first.bacText, first.abdText, "I think they cross at",
                                          "X ="};
  const TextItem *number = FindText(page, "1.");
  ASSERT_TRUE(number);
  // 216 is the grid's right edge, 16 + 200.
  EXPECT_GT(number->x, 216);
  // Starting 1 mm above the number lets the first line share its baseline, while every later line
  // must stand strictly lower than the one before.
  double previous = number->y - 1;
  for (const std::string &line : lines) {
    SCOPED_TRACE(line);
    const TextItem *text = FindText(page, line);
    ASSERT_TRUE(text);
    EXPECT_DOUBLE_EQ(text->x, number->x + 6);
    EXPECT_GT(text->y, previous);
    EXPECT_DOUBLE_EQ(text->points, number->points);
    previous = text->y;
  }
  EXPECT_TRUE(FindText(page, first.bacText)->bold);
  EXPECT_FALSE(FindText(page, "I think they cross at")->bold);
  const TextItem *y = FindText(page, "Y =");
  ASSERT_TRUE(y);
  EXPECT_DOUBLE_EQ(y->y, FindText(page, "X =")->y);
  // The label has to end at least 7 mm before the right edge of the paper.
  EXPECT_LT(y->x + PageDrawing::TextWidth("Y =", y->points), page.widthMm - 7);
}

// The teacher's tick box stands by the answer, left of "X =" on its line, and the
// instructions say whose it is.
TEST(PupilExercise, HasTheTeachersTickBoxBesideItsAnswer) {
  const Page page = PupilPagesOf(Set(Paper::A4)).front();
  std::vector<FrameItem> boxes = ItemsOf<FrameItem>(page);
  // One box for each of the set's five exercises plus the score box. The latter is removed next,
  // so that box i belongs to answer i.
  ASSERT_EQ(boxes.size(), 6u);  // the score box first
  boxes.erase(boxes.begin());
  std::vector<TextItem> answers;
  for (const TextItem &text : ItemsOf<TextItem>(page))
    if (text.text == "X =") answers.push_back(text);
  ASSERT_EQ(answers.size(), boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE("exercise " + std::to_string(i + 1));
    EXPECT_LT(boxes[i].x + boxes[i].width, answers[i].x);
    EXPECT_LT(boxes[i].y, answers[i].y);
    // The box stands on the answer's line, its bottom edge 0.5 mm below the baseline.
    EXPECT_NEAR(boxes[i].y + boxes[i].height, answers[i].y + 0.5, 1e-9);
  }
  bool said = false;
  // The sentence must stand whole within one text item; broken over two lines it would not be
  // found.
  for (const TextItem &text : ItemsOf<TextItem>(page))
    said = said ||
           text.text.find("Your teacher ticks the box by each right answer.") != std::string::npos;
  EXPECT_TRUE(said);
}

struct ColourCase {
  const char *name;
  Layout layout;
  int exercises;
  // Whether the instructions should ask for colours, which is so only when several exercises share
  // one grid.
  bool colours;
  friend void PrintTo(const ColourCase &c, std::ostream *out) { *out << c.name; }
};

class PupilInstructions : public testing::TestWithParam<ColourCase> {};

TEST_P(PupilInstructions, AskForAColourAnExerciseOnlyWhereExercisesShareAGrid) {
  const ClassSet set = Set(Paper::A4, GetParam().layout, 1, GetParam().exercises);
  // Every page is checked, so with one exercise per page none of a sheet's pages may mention
  // colours.
  for (const Page &page : PupilPagesOf(set)) {
    // Counts text items that hold the word, not the times it occurs, so exactly one line should
    // ask for it.
    int colours = 0;
    for (const TextItem &text : ItemsOf<TextItem>(page))
      colours += text.text.find("colour") != std::string::npos;
    EXPECT_EQ(colours, GetParam().colours ? 1 : 0);
  }
}

// The middle case shows that the layout alone does not decide: AllOnOne with a single exercise has
// no other drawing to tell it from.
INSTANTIATE_TEST_SUITE_P(Layouts, PupilInstructions,
                         testing::Values(ColourCase{"AllOnOne", Layout::AllOnOne, 5, true},
                                         ColourCase{"AllOnOneWithOneExercise", Layout::AllOnOne, 1,
                                                    false},
                                         ColourCase{"OnePerPage", Layout::OnePerPage, 3, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct PagesCase {
  const char *name;
  Layout layout;
  int pupils;
  int exercises;
  // Pupils for AllOnOne; pupils times exercises for OnePerPage, such as 3 * 4 = 12.
  int pages;
  friend void PrintTo(const PagesCase &c, std::ostream *out) { *out << c.name; }
};

class PupilPageCount : public testing::TestWithParam<PagesCase> {};

TEST_P(PupilPageCount, IsOnePerSheetOrOnePerExercise) {
  const PagesCase &c = GetParam();
  const ClassSet set = Set(Paper::A4, c.layout, c.pupils, c.exercises);
  const std::vector<Page> pages = PupilPagesOf(set);
  EXPECT_EQ(static_cast<int>(pages.size()), c.pages);
  // PupilPages gives the count from the set alone and has to agree with the pages really laid out.
  EXPECT_EQ(PupilPages(set), c.pages);
  // Each exercise is on one page of its sheet, and only the first page has the score box.
  int frames = 0;
  for (const Page &page : pages) frames += static_cast<int>(ItemsOf<FrameItem>(page).size());
  // A tick box for each exercise of each pupil and a score box for each pupil: 3 * 4 + 3 = 15 in
  // the OnePerPage case.
  EXPECT_EQ(frames, c.pupils * c.exercises + c.pupils);
  const std::string last = std::to_string(c.exercises) + ".";
  // The last page belongs to the last sheet and must carry its last exercise number, "4." for four
  // exercises.
  EXPECT_TRUE(FindText(pages.back(), last));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PupilPageCount,
                         testing::Values(PagesCase{"AllOnOne", Layout::AllOnOne, 3, 5, 3},
                                         PagesCase{"OnePerPage", Layout::OnePerPage, 3, 4, 12},
                                         PagesCase{"OnePerPageOneExercise", Layout::OnePerPage, 2,
                                                   1, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PupilFields, NameTheSheetAndThePageOfIt) {
  const ClassSet set = Set(Paper::A4, Layout::OnePerPage, 2, 3);
  const std::vector<Page> pages = PupilPagesOf(set);
  // Pages come sheet by sheet, three for each, so index 4 is the second page of sheet 2.
  ASSERT_EQ(pages.size(), 6u);
  const std::string code = "Set code " + SetCodeText(set.options);
  EXPECT_TRUE(FindText(pages[0], "Sheet 1 of 2"));
  EXPECT_TRUE(FindText(pages[0], code + ", page 1 of 3"));
  EXPECT_TRUE(FindText(pages[4], "Sheet 2 of 2"));
  EXPECT_TRUE(FindText(pages[4], code + ", page 2 of 3"));
  // The score's total stands with the score box on a sheet's first page and is not repeated on its
  // second.
  EXPECT_TRUE(FindText(pages[0], "/ 3"));
  EXPECT_FALSE(FindText(pages[1], "/ 3"));
}

}  // namespace
}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "page_reading.h"
#include "text_measure.h"
#include "utf8_characters.h"

namespace vorlane::sheets {
namespace {

// Lays out class reports from marks filled in by hand and checks the texts and rectangles that
// come out, by position, font and wording. Set and Marks make the input, ReportPagesOf turns it
// into pages, and the tests read the items back from those. NameLines rebuilds the wrapped name
// column for the tests of long and mixed-script names. The other tests measure the bar chart
// against its own scale and count headings and page numbers over a report of several pages.
// Lengths are in millimetres, text sizes in points.
constexpr double kMargin = 15;

ClassSet Set(int pupils, Paper paper = Paper::A4) {
  SetOptions options;
  options.pupils = pupils;
  options.exercises = 3;
  options.paper = paper;
  options.seed = 9;
  return MakeClassSet(options);
}

// Each pupil has the first exercise right and the others blank.
ClassMarks Marks(const ClassSet &set, const std::vector<std::string> &names) {
  ClassMarks marks;
  marks.exercises = set.options.exercises;
  // Three entries, to match the three exercises that Set asks for. The set must also have at least
  // as many sheets as there are names, since each name takes the sheet at its own index.
  marks.rightPerExercise.assign(3, 0);
  marks.answeredPerExercise.assign(3, 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    MarkedSheet sheet{static_cast<int>(i) + 1, names[i], {}, 1, 1};
    for (int e = 1; e <= 3; ++e) {
      const TXYPoint &cross = set.sheets[i].exercises[std::size_t(e - 1)].CrossPoint;
      // The typed 1 and 2 need not be the crossing point: no marking runs here, so the slip given
      // is what counts.
      if (e == 1)
        sheet.answers.push_back({e, cross, "1", "2", "Right! Well Done!!", Slip::Right, {}});
      else
        sheet.answers.push_back({e, cross, "", "", "", Slip::Unanswered, {}});
    }
    // Four names thus give 4 right of 4 answered for the first exercise and 0 of 0 for the others.
    ++marks.rightPerExercise[0];
    ++marks.answeredPerExercise[0];
    marks.sheets.push_back(sheet);
  }
  return marks;
}

std::vector<Page> ReportPagesOf(const ClassSet &set, const ClassMarks &marks) {
  return PagesOf(LayOutClassReport, set, marks, ".");
}

// The column runs from 27 to 127 mm. NameLines finds names by these two numbers, so they have to
// follow the report's layout if the column moves.
constexpr double kNameX = kMargin + 12;
constexpr double kNameWidth = 100;

// The lines of the first pupils' table's name column, top to bottom, over the pages: each
// line's texts side by side, as one font or another drew them.
std::vector<std::vector<TextItem>> NameLines(const std::vector<Page> &pages) {
  std::vector<std::vector<TextItem>> lines;
  // Kept from page to page, so that a table that runs on is still read after a page break.
  bool inTable = false;
  for (const Page &page : pages) {
    // Starts afresh on each page: a line there may have the same height as the last one of the
    // page before. It also keeps lines.back() from being called while there are no lines yet.
    bool pageBegun = false;
    for (const TextItem &text : ItemsOf<TextItem>(page)) {
      // A bold text above 11 points counts as a heading: this one opens the table, any other
      // closes it.
      if (text.bold && text.points > 11) inTable = text.text == "Pupils by sheet";
      if (!inTable || text.points != 9 || text.bold || text.x < kNameX - 1e-9 ||
          text.x >= kNameX + kNameWidth)
        continue;
      if (!pageBegun || lines.back().back().y != text.y) lines.emplace_back();
      pageBegun = true;
      lines.back().push_back(text);
    }
  }
  return lines;
}

// A break between words drops the space there, so joined lines can only be compared with the name
// once spaces are gone from both.
std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

struct NameCase {
  const char *test;
  std::string name;
  std::size_t lines;
  friend void PrintTo(const NameCase &c, std::ostream *out) { *out << c.test; }
};

class ReportName : public testing::TestWithParam<NameCase> {};

TEST_P(ReportName, IsWrappedWholeWithinItsColumnAndDrawnInAFontThatHasItsLetters) {
  const ClassSet set = Set(1);
  const std::string &name = GetParam().name;
  const auto lines = NameLines(ReportPagesOf(set, Marks(set, {name})));
  ASSERT_EQ(lines.size(), GetParam().lines);
  std::string shown;
  std::size_t at = 0;  // where the next line starts in the name
  for (std::size_t l = 0; l < lines.size(); ++l) {
    SCOPED_TRACE("line " + std::to_string(l + 1));
    std::string line;
    // Follows the pen along the line, from the column's left edge and on by the width of each
    // stretch.
    double x = kNameX;
    for (const TextItem &run : lines[l]) {
      EXPECT_NEAR(run.x, x, 1e-9) << "each stretch starts where the one before ends";
      // Glyph 0 is a font's sign for a missing character.
      for (const char32_t c : Utf8Characters(run.text))
        EXPECT_NE(FaceOf(run.face, run.face == 0 && run.bold).Glyph(c), 0u) << run.text;
      x += PageDrawing::TextWidth(run.text, 9);
      line += run.text;
    }
    EXPECT_LE(x - kNameX, kNameWidth + 1e-9);
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    // Searching from the end of the last line keeps the lines in order and steps over a space
    // dropped at the break. It also tells apart the repeats in a name that has the same word three
    // times.
    at = name.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
    at += line.size();
    // As much as fits: the next word, or within a word the next letter, would not.
    if (l + 1 < lines.size()) {
      const std::string next = lines[l + 1].front().text;
      // The character after this line tells the kind of break. At a space, the next word is added,
      // up to its own space or the end of the text; otherwise the break fell within a word and
      // only the next line's start is added.
      const std::string more =
          name[at] == ' ' ? line + " " + next.substr(0, next.find(' ')) : line + next.substr(0, 1);
      EXPECT_GT(PageDrawing::TextWidth(more, 9), kNameWidth);
    }
    shown += line;
  }
  // The search above would pass over a skipped word; this comparison would not.
  EXPECT_EQ(WithoutSpaces(shown), WithoutSpaces(name));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReportName,
    testing::Values(
        NameCase{"Short", "Ann Lee", 1},
        NameCase{"LongerThanTenLetters", "Bartholomew Featherstonehaugh", 1},
        NameCase{"ManyWords",
                 "Maria de los Ángeles Fernández de Córdoba y Figueroa de la Cerda Álvarez de "
                 "Toledo Mendoza y Pacheco",
                 2},
        NameCase{"OneWordWiderThanTheColumn",
                 "Brzęczyszczykiewiczówna-Featherstonehaugh-Wolfeschlegelsteinhausenbergerdorff-"
                 "Chargoggagogg",
                 2},
        NameCase{"InAnotherScript", "Wen 李 and 王小明 Featherstonehaugh", 1},
        NameCase{"LettersOfAnotherScriptAtABreak",
                 "Featherstonehaugh Featherstonehaugh Featherstonehaugh 李李李李李李李李李李李李",
                 2}),
    [](const auto &info) { return std::string(info.param.test); });

// Wrapping looks at each character a few times, however long the name: a name of a million
// letters, which took hours to cut short letter by letter, is laid out in a second or so.
TEST(ReportName, OfAMillionLettersIsLaidOutWhole) {
  const ClassSet set = Set(1);
  // The size counts bytes, and the name ends in a space, which the comparison leaves out.
  std::string name;
  while (name.size() < 1'000'000) name += "Featherstonehaugh-Brzęczyszczykiewicz ";
  const auto lines = NameLines(ReportPagesOf(set, Marks(set, {name})));
  std::string shown;
  for (const auto &line : lines)
    for (const TextItem &run : line) shown += run.text;
  EXPECT_EQ(WithoutSpaces(shown), WithoutSpaces(name));
}

// Right per exercise is drawn to a scale from 0 to 100%: a bar of half the answers right
// reaches the 50% mark, whatever the class's best.
TEST(ReportRightPerExercise, IsDrawnOnAScaleOfZeroToAHundredPercent) {
  const ClassSet set = Set(4);
  ClassMarks marks = Marks(set, {"A", "B", "C", "D"});
  // Marks had set 4 of 4; the answered count stays 4, so the bar stands for 50%.
  marks.rightPerExercise = {2, 0, 0};  // of the 4 answered
  const Page page = ReportPagesOf(set, marks).front();
  std::vector<TextItem> marksOnTheScale;
  for (const TextItem &text : ItemsOf<TextItem>(page))
    if (text.text == "0%" || text.text == "50%" || text.text == "100%")
      marksOnTheScale.push_back(text);
  ASSERT_EQ(marksOnTheScale.size(), 3u);
  // The scale's labels are centred on their marks, so a label's middle gives the mark's place.
  const auto middle = [](const TextItem &text) {
    return text.x + PageDrawing::TextWidth(text.text, text.points) / 2;
  };
  std::optional<TextItem> label;
  for (const TextItem &text : ItemsOf<TextItem>(page))
    if (text.text == "2 of 4 right (50%)") label = text;
  ASSERT_TRUE(label);
  std::optional<RectangleItem> bar;
  // The bar is the rectangle that reaches into the 3 mm above the label's y: with the label at
  // 100, one from 96 to 101 counts, one starting at 102 does not.
  for (const RectangleItem &rectangle : ItemsOf<RectangleItem>(page))
    if (rectangle.y < label->y && rectangle.y + rectangle.height > label->y - 3) bar = rectangle;
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->x, middle(marksOnTheScale[0]), 1e-9);
  EXPECT_NEAR(bar->x + bar->width, middle(marksOnTheScale[1]), 1e-9);
  // The 100% mark lies twice the half-full bar's width from 0%, so the scale is even.
  EXPECT_NEAR(middle(marksOnTheScale[2]) - middle(marksOnTheScale[0]), 2 * bar->width, 1e-9);
}

struct FlowCase {
  const char *name;
  Paper paper;
  int pupils;
  friend void PrintTo(const FlowCase &c, std::ostream *out) { *out << c.name; }
};

class ReportPages : public testing::TestWithParam<FlowCase> {};

TEST_P(ReportPages, AreNumberedAndHoldEveryPupilsTableOnceWithinTheMargins) {
  const ClassSet set = Set(GetParam().pupils, GetParam().paper);
  std::vector<std::string> names;
  for (int i = 1; i <= GetParam().pupils; ++i) names.push_back("Pupil " + std::to_string(i));
  const std::vector<Page> pages = ReportPagesOf(set, Marks(set, names));
  ASSERT_GT(pages.size(), 1u);
  // Counts how often each pupil's heading is seen; a lost table leaves 0, one begun again on a new
  // page gives 2.
  std::vector<int> tables(names.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages[p];
    EXPECT_DOUBLE_EQ(page.heightMm, GetParam().paper == Paper::A4 ? 297 : 279.4);
    int footers = 0;
    for (const TextItem &text : ItemsOf<TextItem>(page)) {
      // The page's number is passed over here because it stands in the foot, below the limit for
      // the other texts.
      if (text.text == "Page " + std::to_string(p + 1)) {
        ++footers;
        continue;
      }
      EXPECT_LE(text.y, page.heightMm - 14) << text.text;
      EXPECT_GE(text.x, kMargin - 1e-9) << text.text;
      for (std::size_t i = 0; i < names.size(); ++i)
        if (text.text == "Sheet " + std::to_string(i + 1) + ": " + names[i]) ++tables[i];
    }
    EXPECT_EQ(footers, 1);
  }
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(tables[i], 1) << names[i];
}

INSTANTIATE_TEST_SUITE_P(Sets, ReportPages,
                         testing::Values(FlowCase{"A4", Paper::A4, 40},
                                         FlowCase{"USLetter", Paper::Letter, 40},
                                         FlowCase{"MorePupilsThanASummaryPage", Paper::A4, 200}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
// Every pupil's page, in each layout, with 1 to 10 exercises, on A4 and Letter: no text
// below 9 points, none over another or over a bar, box or line, all within the margins,
// and nothing of the sheet left out to make room.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "message.h"
#include "number_text.h"
#include "page_boxes.h"
#include "page_reading.h"
#include "pupil_layout.h"
#include "sheet_paper.h"
#include "text_measure.h"

namespace vorlane::sheets {
namespace {

struct RoomCase {
  Layout layout;
  int exercises;
  Paper paper;
  std::string language;
  friend void PrintTo(const RoomCase &c, std::ostream *out) {
    *out << LayoutName(c.layout) << ", " << c.exercises << " exercises, " << PaperName(c.paper)
         << ", " << c.language;
  }
};

// English, each translation and the pseudo-language, whose every text is about 40 % longer:
// the sheet is laid out from the texts as they are.
constexpr const char *kLanguages[] = {"en", "de", "fr", "es", "pseudo"};

std::vector<RoomCase> AllCases() {
  std::vector<RoomCase> cases;
  for (const Layout layout : kLayouts)
    for (int exercises = kMinExercises; exercises <= kMaxExercises; ++exercises)
      for (const Paper paper : kPapers)
        for (const char *language : kLanguages)
          cases.push_back({layout, exercises, paper, language});
  return cases;
}

// The last sheet of the largest class, "Sheet 500 of 500", as a reprint of it lays it out.
ClassSet LastSheetOfAFullClass(const RoomCase &c) {
  SetOptions options;
  options.pupils = kMaxPupils;
  options.exercises = c.exercises;
  options.paper = c.paper;
  options.layout = c.layout;
  options.seed = 4321;
  options.language = c.language;
  ClassSet set = MakeClassSet(options);
  set.sheets.erase(set.sheets.begin(), set.sheets.end() - 1);
  return set;
}

struct Placed {
  Box box;
  bool line;
  bool dot;
  bool frame;
};

std::vector<Placed> PlacedItems(const Page &page) {
  std::vector<Placed> placed;
  for (const PageItem &item : page.items)
    std::visit(
        [&placed](const auto &it) {
          using Item = std::decay_t<decltype(it)>;
          placed.push_back({BoxOf(it), std::is_same_v<Item, LineItem>,
                            std::is_same_v<Item, DotItem>, std::is_same_v<Item, FrameItem>});
        },
        item);
  return placed;
}

const TextItem *FindText(const Page &page, const std::string &text) {
  for (const PageItem &item : page.items)
    if (const auto *it = std::get_if<TextItem>(&item); it && it->text == text) return it;
  return nullptr;
}

class PupilRoom : public testing::TestWithParam<RoomCase> {
 protected:
  void SetUp() override {
    set_ = LastSheetOfAFullClass(GetParam());
    pages_ = PagesOf(LayOutPupilPages, set_);
  }
  ClassSet set_;
  std::vector<Page> pages_;
};

TEST_P(PupilRoom, PrintsNoTextBelowNinePoints) {
  for (const Page &page : pages_)
    for (const TextItem &text : ItemsOf<TextItem>(page)) EXPECT_GE(text.points, 9) << text.text;
}

TEST_P(PupilRoom, KeepsEverythingWithinTheMargins) {
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages_[p];
    const Box printable{kPageMargin, kPageMargin, page.widthMm - kPageMargin,
                        page.heightMm - kPageMargin, "the margins"};
    for (const Placed &item : PlacedItems(page))
      EXPECT_TRUE(Inside(item.box, printable)) << item.box;
  }
}

// Lines may cross lines (the grid) and the dots of A and B sit on the base line; a box may
// hold what is written in it (the score box). Nothing else touches anything.
TEST_P(PupilRoom, OverlapsNothing) {
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<Placed> items = PlacedItems(pages_[p]);
    for (std::size_t i = 0; i < items.size(); ++i) {
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const Placed &a = items[i];
        const Placed &b = items[j];
        if ((a.line || a.dot) && (b.line || b.dot)) continue;
        if ((a.frame && Inside(b.box, a.box)) || (b.frame && Inside(a.box, b.box))) continue;
        EXPECT_FALSE(Overlap(a.box, b.box)) << a.box.what << " and " << b.box.what;
      }
    }
  }
}

// Each page still has the fields, the sheet's number and code, the score box on its first
// page, and each of its exercises with both angles, the answer's place and the tick box.
TEST_P(PupilRoom, KeepsEveryPartOfTheSheet) {
  const RoomCase &c = GetParam();
  const Sheet &sheet = set_.sheets.front();
  const auto words = [&c](const catalogue::Message &message) {
    return catalogue::Worded(message, c.language);
  };
  ASSERT_EQ(static_cast<int>(pages_.size()), PagesPerSheet(set_.options));
  std::size_t shown = 0;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages_[p];
    for (const std::string &text :
         {words(catalogue::Say("Vorlane class sheet")), words(catalogue::Say("Name:")),
          words(catalogue::Say("Class:")), words(catalogue::Say("Date:")),
          words(catalogue::Say("Sheet %1 of %2", 500, 500))})
      EXPECT_TRUE(FindText(page, text)) << text;
    const std::string setCode = SetCodeText(set_.options);
    const std::string pageLine = words(catalogue::Say("page %1 of %2", p + 1, c.exercises));
    std::string code;
    for (const TextItem &text : ItemsOf<TextItem>(page))
      if (text.text.find(setCode) != std::string::npos ||
          (pages_.size() > 1 && text.text.ends_with(pageLine)))
        code += (code.empty() ? "" : " ") + text.text;
    std::string expected = words(catalogue::Say("Set code %1", setCode));
    if (pages_.size() > 1) expected += ", " + pageLine;
    EXPECT_EQ(code, expected);
    const bool scored = FindText(page, "/ " + std::to_string(c.exercises)) != nullptr;
    EXPECT_EQ(scored, p == 0);

    const std::size_t onPage = c.layout == Layout::OnePerPage ? 1 : sheet.exercises.size();
    EXPECT_EQ(ItemsOf<FrameItem>(page).size(), onPage + (scored ? 1 : 0));
    std::size_t answers = 0;
    for (const TextItem &text : ItemsOf<TextItem>(page))
      answers += text.text == words(catalogue::Say("I think they cross at")) ||
                 text.text == "X =" || text.text == "Y =";
    EXPECT_EQ(answers, 3 * onPage);
    for (std::size_t e = 0; e < onPage; ++e, ++shown) {
      const SheetExercise &exercise = sheet.exercises[shown];
      EXPECT_TRUE(FindText(page, std::to_string(shown + 1) + "."));
      for (const auto &[name, degrees] :
           {std::pair{"BAC", exercise.AngleBAC}, std::pair{"ABD", exercise.AngleABD}}) {
        const std::string draw =
            words(catalogue::Say("Draw %1 %2 degrees", name, WholeText(degrees, ".")));
        EXPECT_TRUE(FindText(page, draw)) << draw;
      }
    }
  }
  EXPECT_EQ(shown, sheet.exercises.size());
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The bars' note and the instructions, however they are broken into lines and wherever they
// stand, are each there whole, word for word.
TEST_P(PupilRoom, KeepsTheNoteAndTheInstructionsWhole) {
  const RoomCase &c = GetParam();
  const auto words = [&c](const catalogue::Message &message) {
    return WithoutSpaces(catalogue::Worded(message, c.language));
  };
  const bool sharedGrid = c.layout == Layout::AllOnOne && c.exercises > 1;
  const std::string texts[] = {
      words(catalogue::Say("Both black bars are 10 cm long. If they are not, print at actual "
                           "size (100%).")),
      words(sharedGrid ? catalogue::Say("Draw each angle above AB at the point named by its "
                                        "middle letter (BAC at A, ABD at B), in a different "
                                        "colour for each exercise.")
                       : catalogue::Say("Draw each angle above AB at the point named by its "
                                        "middle letter (BAC at A, ABD at B).")),
      words(catalogue::Say("Read where the arms cross to the nearest square and write X and Y. "
                           "Your teacher ticks the box by each right answer."))};
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    std::string page;
    for (const TextItem &text : ItemsOf<TextItem>(pages_[p])) page += WithoutSpaces(text.text);
    for (const std::string &text : texts) EXPECT_NE(page.find(text), std::string::npos) << text;
  }
}

// The grid keeps its 21 upright and 18 level lines a centimetre apart, and the check bars
// their 10 cm, however many exercises share the column beside it.
TEST_P(PupilRoom, KeepsTheGridAndBarsTrueToScale) {
  for (const Page &page : pages_) {
    std::vector<double> upright;
    std::vector<double> level;
    for (const LineItem &line : ItemsOf<LineItem>(page)) {
      if (line.grey != kGridGrey) continue;
      (line.x1 == line.x2 ? upright : level).push_back(line.x1 == line.x2 ? line.x1 : line.y1);
    }
    ASSERT_EQ(upright.size(), 21u);
    ASSERT_EQ(level.size(), 18u);
    for (std::size_t i = 1; i < upright.size(); ++i)
      EXPECT_NEAR(upright[i] - upright[i - 1], 10, 1e-9);
    for (std::size_t i = 1; i < level.size(); ++i) EXPECT_NEAR(level[i - 1] - level[i], 10, 1e-9);
    const std::vector<RectangleItem> bars = ItemsOf<RectangleItem>(page);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_DOUBLE_EQ(bars[0].width, 100);
    EXPECT_DOUBLE_EQ(bars[1].height, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(LayoutsExercisesAndPapers, PupilRoom, testing::ValuesIn(AllCases()),
                         [](const auto &info) {
                           const RoomCase &c = info.param;
                           return std::string(c.layout == Layout::AllOnOne ? "AllOnOne"
                                                                           : "OnePerPage") +
                                  "_" + std::to_string(c.exercises) + "Exercises_" +
                                  (c.paper == Paper::A4 ? "A4" : "Letter") +
                                  (c.language == "en" ? "" : "_" + c.language);
                         });

}  // namespace
}  // namespace vorlane::sheets

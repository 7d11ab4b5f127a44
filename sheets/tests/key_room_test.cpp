// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's key in each language, with one and ten exercises, on A4 and Letter, for one
// pupil and for 500: every text at 7 points or more, inside its cell of the table or on its
// line above it, none over another or over a line, all within the margins, and nothing of
// the key left out to make room.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "key_layout.h"
#include "message.h"
#include "number_text.h"
#include "page_boxes.h"
#include "page_reading.h"
#include "sheet_paper.h"

namespace vorlane::sheets {
namespace {

using catalogue::Say;

struct KeyRoomCase {
  std::string language;
  int exercises;
  Paper paper;
  int pupils;
  Layout layout;
  friend void PrintTo(const KeyRoomCase &c, std::ostream *out) {
    *out << c.language << ", " << c.exercises << " exercises, " << PaperName(c.paper) << ", "
         << c.pupils << " pupils, " << LayoutName(c.layout);
  }
};

// English, each translation, and the pseudo-language, whose texts are 40 % longer.
constexpr const char *kLanguages[] = {"en", "de", "fr", "es", "pseudo"};

std::vector<KeyRoomCase> AllCases() {
  std::vector<KeyRoomCase> cases;
  for (const char *language : kLanguages)
    for (const int exercises : {kMinExercises, kMaxExercises})
      for (const Paper paper : kPapers)
        for (const int pupils : {1, kMaxPupils})
          for (const Layout layout : kLayouts)
            cases.push_back({language, exercises, paper, pupils, layout});
  return cases;
}

// A class of 500 from a seed too large for a set code: the longest command to print it
// again, which names the counts too.
ClassSet SetFor(const KeyRoomCase &c) {
  SetOptions options;
  options.pupils = c.pupils;
  options.exercises = c.exercises;
  options.paper = c.paper;
  options.layout = c.layout;
  options.seed = c.pupils == 1 ? 77 : 4294967295u;
  options.language = c.language;
  return MakeClassSet(options);
}

// The table as its lines draw it: the columns between its upright lines (and the rules'
// left end), the headings' row from its top to the first rule, and the sheets' rows, as high as the
// stripes on every other one, from there to the last rule.
struct Table {
  std::vector<double> columns;  // the upright lines' x, left to right
  double top = 0, headed = 0, bottom = 0, row = 0;
  int rows = 0;
};

Table TableOf(const Page &page) {
  Table table;
  std::vector<double> rules;
  double left = page.widthMm;
  for (const LineItem &line : ItemsOf<LineItem>(page)) {
    if (line.x1 == line.x2) {
      table.columns.push_back(line.x1);
      table.top = line.y1;
    } else {
      rules.push_back(line.y1);
      left = std::min(left, std::min(line.x1, line.x2));
    }
  }
  table.columns.push_back(left);  // the sheets' column has no line of its own on its left
  std::sort(table.columns.begin(), table.columns.end());
  std::sort(rules.begin(), rules.end());
  if (rules.size() != 2) return table;
  table.headed = rules.front();
  table.bottom = rules.back();
  const std::vector<RectangleItem> stripes = ItemsOf<RectangleItem>(page);
  table.row = stripes.empty() ? table.bottom - table.headed : stripes.front().height;
  table.rows = static_cast<int>((table.bottom - table.headed) / table.row + 0.5);
  return table;
}

// The texts of each cell, in the order they are read, joined by spaces: the headings' row
// is row 0, the first sheet's row 1; column 0 is the sheets' numbers. A text in no cell,
// or across a cell's edge, is reported.
using Cells = std::map<std::pair<int, int>, std::string>;

Cells CellTexts(const Page &page, const Table &table) {
  Cells cells;
  for (const TextItem &text : ItemsOf<TextItem>(page)) {
    const Box box = BoxOf(text);
    if (box.bottom <= table.top || box.top >= table.bottom) continue;  // the heading, the foot
    const auto column = std::upper_bound(table.columns.begin(), table.columns.end(), text.x) -
                        table.columns.begin();
    const int row =
        text.y < table.headed ? 0 : 1 + static_cast<int>((text.y - table.headed) / table.row);
    const bool inColumn = column > 0 && column < static_cast<long>(table.columns.size()) &&
                          box.right <= table.columns[static_cast<std::size_t>(column)] + kSlack;
    const double rowTop = row == 0 ? table.top : table.headed + (row - 1) * table.row;
    const double rowBottom = row == 0 ? table.headed : rowTop + table.row;
    const bool inRow =
        row <= table.rows && box.top >= rowTop - kSlack && box.bottom <= rowBottom + kSlack;
    EXPECT_TRUE(inColumn && inRow) << box << " is not in a cell";
    std::string &cell = cells[{row, static_cast<int>(column) - 1}];
    cell += (cell.empty() ? "" : " ") + text.text;
  }
  return cells;
}

// A text read as words: where it is broken over lines, its lines joined by a space, and
// two spaces read as one.
std::string AsWords(std::string text) {
  for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  return text;
}

class KeyRoom : public testing::TestWithParam<KeyRoomCase> {
 protected:
  void SetUp() override {
    set_ = SetFor(GetParam());
    pages_ = PagesOf(LayOutAnswerKey, set_);
  }
  std::string Words(const catalogue::Message &message) const {
    return catalogue::Worded(message, GetParam().language);
  }
  ClassSet set_;
  std::vector<Page> pages_;
};

TEST_P(KeyRoom, PrintsNoTextBelowSevenPoints) {
  for (const Page &page : pages_)
    for (const TextItem &text : ItemsOf<TextItem>(page)) EXPECT_GE(text.points, 7) << text.text;
}

TEST_P(KeyRoom, KeepsEverythingWithinTheMargins) {
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages_[p];
    const Box printable{kPageMargin, kPageMargin, page.widthMm - kPageMargin,
                        page.heightMm - kPageMargin, "the margins"};
    for (const TextItem &text : ItemsOf<TextItem>(page))
      EXPECT_TRUE(Inside(BoxOf(text), printable)) << BoxOf(text);
    for (const LineItem &line : ItemsOf<LineItem>(page))
      EXPECT_TRUE(Inside(BoxOf(line), printable)) << BoxOf(line);
    for (const RectangleItem &stripe : ItemsOf<RectangleItem>(page))
      EXPECT_TRUE(Inside(BoxOf(stripe), printable)) << BoxOf(stripe);
  }
}

// The stripes are behind the rows; a text touches no other text and no line.
TEST_P(KeyRoom, OverlapsNothing) {
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<TextItem> texts = ItemsOf<TextItem>(pages_[p]);
    const std::vector<LineItem> lines = ItemsOf<LineItem>(pages_[p]);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const Box box = BoxOf(texts[i]);
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(Overlap(box, BoxOf(texts[j]))) << texts[i].text << " and " << texts[j].text;
      for (const LineItem &line : lines)
        EXPECT_FALSE(Overlap(box, BoxOf(line))) << texts[i].text << " and " << BoxOf(line);
    }
  }
}

// Above the table, each line of the heading whole; in it, every cell's texts in their own
// cell: the headings, each sheet's number in turn over the pages, and each exercise's
// crossing and angles.
TEST_P(KeyRoom, KeepsEveryPartOfTheKey) {
  const KeyRoomCase &c = GetParam();
  ASSERT_EQ(static_cast<int>(pages_.size()), AnswerKeyPages(set_));
  std::size_t sheet = 0;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages_[p];
    const Table table = TableOf(page);
    ASSERT_EQ(table.columns.size(), static_cast<std::size_t>(c.exercises) + 2);
    std::vector<std::string> above;
    for (const TextItem &text : ItemsOf<TextItem>(page))
      if (BoxOf(text).bottom <= table.top || BoxOf(text).top >= table.bottom)
        above.push_back(text.text);
    const std::string code = SetCodeText(set_.options);
    const std::string again =
        Words(Say("To print the same set again: %1", RepeatCommand(set_.options)));
    for (const std::string &line : {Words(Say("TEACHER'S KEY")), Words(Say("Vorlane class sheets")),
                                    again, Words(Say("Page %1 of %2", p + 1, pages_.size()))})
      EXPECT_NE(std::find(above.begin(), above.end(), line), above.end()) << line;
    EXPECT_EQ(std::count_if(
                  above.begin(), above.end(),
                  [&](const std::string &text) { return text.find(code) != std::string::npos; }),
              2);  // the line about the set, and the command

    Cells cells = CellTexts(page, table);
    EXPECT_EQ(cells[std::pair(0, 0)], AsWords(Words(Say("Sheet"))));
    for (int column = 1; column <= c.exercises; ++column)
      EXPECT_EQ(cells[std::pair(0, column)], AsWords(Words(Say("Exercise %1", column))));
    for (int row = 1; row <= table.rows; ++row, ++sheet) {
      ASSERT_LT(sheet, set_.sheets.size());
      const Sheet &shown = set_.sheets[sheet];
      EXPECT_EQ(cells[std::pair(row, 0)], AsWords(Words(Say("Sheet %1", shown.number))));
      for (int column = 1; column <= c.exercises; ++column) {
        const SheetExercise &exercise = shown.exercises[static_cast<std::size_t>(column - 1)];
        EXPECT_EQ(AsWords(cells[std::pair(row, column)]),
                  AsWords("(" + WholeText(exercise.CrossPoint.X, ".") + ", " +
                          WholeText(exercise.CrossPoint.Y, ".") + ") " +
                          Words(Say("BAC %1°  ABD %2°", WholeText(exercise.AngleBAC, "."),
                                    WholeText(exercise.AngleABD, ".")))));
      }
    }
    EXPECT_EQ(cells.size(), static_cast<std::size_t>((table.rows + 1) * (c.exercises + 1)));
  }
  EXPECT_EQ(sheet, set_.sheets.size());
}

INSTANTIATE_TEST_SUITE_P(LanguagesExercisesPapersAndClasses, KeyRoom, testing::ValuesIn(AllCases()),
                         [](const auto &info) {
                           const KeyRoomCase &c = info.param;
                           return c.language + "_" + std::to_string(c.exercises) + "Exercises_" +
                                  (c.paper == Paper::A4 ? "A4" : "Letter") + "_" +
                                  std::to_string(c.pupils) + "Pupils" +
                                  (c.layout == Layout::OnePerPage ? "_OnePerPage" : "");
                         });

}  // namespace
}  // namespace vorlane::sheets

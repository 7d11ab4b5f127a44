// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "page_reading.h"

namespace vorlane::sheets {
namespace {

// Lays out the teacher's key for sets of several sizes and checks the resulting page items
// directly, without writing a PDF. The fixture makes the set from the case's pupils, exercises and
// paper with a fixed seed, so a case gives the same exercises on each run. The tests then look for
// the sheets' rows, the page numbers, the exercises' values and the table's lines.
std::vector<Page> KeyPagesOf(const ClassSet &set) {
  return PagesOf(LayOutAnswerKey, set);
}

struct KeyCase {
  const char *name;
  Paper paper;
  int pupils;
  int exercises;
  int pages;
  friend void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.name; }
};

class AnswerKey : public testing::TestWithParam<KeyCase> {
 protected:
  ClassSet Set() const {
    SetOptions options;
    options.pupils = GetParam().pupils;
    options.exercises = GetParam().exercises;
    options.paper = GetParam().paper;
    options.seed = 4;
    return MakeClassSet(options);
  }
};

TEST_P(AnswerKey, ListsEverySheetOnceOverItsNumberedPages) {
  const ClassSet set = Set();
  const std::vector<Page> pages = KeyPagesOf(set);
  ASSERT_EQ(static_cast<int>(pages.size()), GetParam().pages);
  EXPECT_EQ(AnswerKeyPages(set), GetParam().pages);
  std::map<std::string, int> rows;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    int footers = 0;
    for (const TextItem &text : ItemsOf<TextItem>(pages[p])) {
      // This asks whether the text starts with "Sheet "; the space keeps out a bare "Sheet"
      // heading.
      if (text.text.rfind("Sheet ", 0) == 0) {
        ++rows[text.text];
        EXPECT_LT(text.y, pages[p].heightMm - 12);
      }
      if (text.text == "Page " + std::to_string(p + 1) + " of " + std::to_string(GetParam().pages))
        ++footers;
    }
    EXPECT_EQ(footers, 1);
  }
  ASSERT_EQ(static_cast<int>(rows.size()), GetParam().pupils);
  // The number of rows is checked before this loop because looking up a missing sheet adds it to
  // the map with a count of 0.
  for (int sheet = 1; sheet <= GetParam().pupils; ++sheet)
    EXPECT_EQ(rows["Sheet " + std::to_string(sheet)], 1) << sheet;
}

TEST_P(AnswerKey, GivesEachExercisesCrossingAndAnglesInItsCell) {
  const ClassSet set = Set();
  std::map<std::string, int> cells;
  for (const Page &page : KeyPagesOf(set))
    for (const TextItem &text : ItemsOf<TextItem>(page)) ++cells[text.text];
  for (const Sheet &sheet : set.sheets) {
    for (const SheetExercise &exercise : sheet.exercises) {
      // The casts cut off any fraction of a coordinate, while the angles below are rounded to the
      // nearest degree: 47.6 gives 48.
      const auto x = static_cast<long>(static_cast<double>(exercise.CrossPoint.X));
      const auto y = static_cast<long>(static_cast<double>(exercise.CrossPoint.Y));
      const auto bac = std::lround(static_cast<double>(exercise.AngleBAC));
      const auto abd = std::lround(static_cast<double>(exercise.AngleABD));
      // Two exercises may share the same values, so a text can occur more than once; a missing one
      // counts 0 and fails.
      EXPECT_GE(cells["(" + std::to_string(x) + ", " + std::to_string(y) + ")"], 1);
      EXPECT_GE(cells["BAC " + std::to_string(bac) + "°  ABD " + std::to_string(abd) + "°"], 1);
    }
  }
  // The headings are repeated on each page, so a key of three pages has "Exercise 1" three times.
  for (int column = 1; column <= GetParam().exercises; ++column)
    EXPECT_EQ(cells["Exercise " + std::to_string(column)], GetParam().pages);
}

TEST_P(AnswerKey, KeepsItsTableWithinThePaper) {
  for (const Page &page : KeyPagesOf(Set())) {
    for (const PageItem &item : page.items) {
      if (const auto *line = std::get_if<LineItem>(&item)) {
        EXPECT_GE(std::min(line->x1, line->x2), 7);
        EXPECT_LE(std::max(line->x1, line->x2), page.widthMm - 7);
        // The bottom 12 mm stay free of the table: on A4, 297 mm high, no line goes below 285 mm.
        EXPECT_LE(std::max(line->y1, line->y2), page.heightMm - 12);
      }
    }
  }
}

// An A4 page takes 15 sheets, so 16 pupils need a second page and 40 fill three as 15 + 15 + 10.
INSTANTIATE_TEST_SUITE_P(Sets, AnswerKey,
                         testing::Values(KeyCase{"A4OnePage", Paper::A4, 15, 5, 1},
                                         KeyCase{"A4OneMoreThanAPage", Paper::A4, 16, 5, 2},
                                         KeyCase{"A4ThreePages", Paper::A4, 40, 10, 3},
                                         KeyCase{"LetterOneMoreThanAPage", Paper::Letter, 17, 3, 2},
                                         KeyCase{"OnePupilOneExercise", Paper::A4, 1, 1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane::sheets

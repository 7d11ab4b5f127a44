// SPDX-License-Identifier: GPL-3.0-or-later
// The class report of a class with every slip, sheets that did not come back and long names,
// with 1 and 10 exercises, on A4 and Letter, in each language and the pseudo-language: no
// text below the least size, none over another or over a bar or rule, all within the
// margins, and none of the report's texts cut short or left out to make room.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "catalogue_table.h"
#include "marking.h"
#include "message.h"
#include "number_text.h"
#include "page_boxes.h"
#include "page_reading.h"
#include "report_layout.h"
#include "report_texts.h"
#include "sheet_paper.h"
#include "text_measure.h"

namespace vorlane::sheets {
namespace {

using catalogue::Say;

struct RoomCase {
  int exercises;
  Paper paper;
  std::string language;
  friend void PrintTo(const RoomCase &c, std::ostream *out) {
    *out << c.exercises << " exercises, " << PaperName(c.paper) << ", " << c.language;
  }
};

constexpr const char *kLanguages[] = {"en", "de", "fr", "es", catalogue::kPseudoLanguage};

std::vector<RoomCase> AllCases() {
  std::vector<RoomCase> cases;
  for (const int exercises : {1, 10})
    for (const Paper paper : kPapers)
      for (const char *language : kLanguages) cases.push_back({exercises, paper, language});
  return cases;
}

// Long names, one a single word wider than the name's column, one in another script.
const std::vector<std::string> kNames = {
    "Ann Lee",
    "Maria de los Ángeles Fernández de Córdoba y Figueroa de la Cerda Álvarez de Toledo",
    "Brzęczyszczykiewiczówna-Featherstonehaugh-Wolfeschlegelsteinhausenbergerdorff",
    "Wen 李",
    "",
    "Bartholomew Featherstonehaugh",
    "Zoë",
    "Ola",
    "Ben",
    "Cy",
};

std::string Number(const Real &value) {
  return WholeText(value, ".");
}

// What a pupil types for one exercise, to make the slip `kind` stands for: right, the
// angles swapped, X and Y swapped, close, off, too far to measure, not a number, blank.
std::pair<std::string, std::string> Typed(const SheetExercise &exercise, int kind) {
  const double x = static_cast<double>(exercise.CrossPoint.X);
  const double y = static_cast<double>(exercise.CrossPoint.Y);
  switch (kind % 8) {
    case 0:
      return {Number(exercise.CrossPoint.X), Number(exercise.CrossPoint.Y)};
    case 1:
      return {std::to_string(static_cast<int>(20 - x)), Number(exercise.CrossPoint.Y)};
    case 2:
      return {Number(exercise.CrossPoint.Y), Number(exercise.CrossPoint.X)};
    case 3:
      return {std::to_string(x + 0.5), Number(exercise.CrossPoint.Y)};
    case 4:
      return {std::to_string(static_cast<int>(x) % 7), std::to_string(static_cast<int>(y) + 9)};
    case 5:
      return {"1E38", "1.5E38"};
    case 6:
      return {"twelve", "4"};
  }
  return {"", ""};
}

// Twelve sheets: 3 and 7 did not come back, 5 came back with a name and nothing typed; the
// others answer each exercise in turn with each kind of slip. The file named no set, so the
// report carries its warning too.
ClassSet TheSet(const RoomCase &c) {
  SetOptions options;
  options.pupils = 12;
  options.exercises = c.exercises;
  options.paper = c.paper;
  options.seed = 77;
  options.language = c.language;
  return MakeClassSet(options);
}

AnswersFile TheAnswers(const ClassSet &set) {
  AnswersFile answers;
  answers.namesItsSet = false;
  int kind = 0;  // of the next answering sheet's first answer
  for (int sheet = 1; sheet <= set.options.pupils; ++sheet) {
    if (sheet == 3 || sheet == 7) continue;
    const auto at = static_cast<std::size_t>(sheet - 1);
    AnswerRow row{sheet + 1, sheet, kNames[at % kNames.size()], {}, {}};
    for (int e = 0; e < set.options.exercises; ++e) {
      const auto [x, y] =
          sheet == 5 ? std::pair<std::string, std::string>{}
                     : Typed(set.sheets[at].exercises[static_cast<std::size_t>(e)], kind + e);
      row.x.push_back(x);
      row.y.push_back(y);
    }
    kind += sheet == 5 ? 0 : 1;
    answers.rows.push_back(std::move(row));
  }
  return answers;
}

// The report's pale stripes lie behind the rows of its lists on purpose.
constexpr std::uint8_t kStripeGrey = 236;

struct Placed {
  Box box;
  bool text;
  Box middle;  // a rule's own line, without its width, which may be centred on the margin
};

std::vector<Placed> PlacedItems(const Page &page) {
  std::vector<Placed> placed;
  for (const PageItem &item : page.items)
    std::visit(
        [&placed](const auto &it) {
          using Item = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<Item, RectangleItem>) {
            if (it.grey == kStripeGrey) return;
          }
          if constexpr (std::is_same_v<Item, LineItem>) {
            placed.push_back({BoxOf(it), false, BoxOf(LineItem{it.x1, it.y1, it.x2, it.y2, 0})});
          } else if constexpr (std::is_same_v<Item, TextItem> ||
                               std::is_same_v<Item, RectangleItem>) {
            placed.push_back({BoxOf(it), std::is_same_v<Item, TextItem>, BoxOf(it)});
          }
        },
        item);
  return placed;
}

// The report's margins: 15 mm at the sides, its text from 10 mm below the top to 14 mm above
// the foot, where only the page's number stands.
constexpr double kSide = 15;
constexpr double kTopEdge = 10;
constexpr double kFooter = 14;
constexpr double kFootEdge = 5;

std::string WithoutSpaces(std::string text) {
  std::erase_if(text, [](char c) { return c == ' '; });
  // A no-break space, which the French put before a colon, as UTF-8.
  for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.erase(at, 2);
  return text;
}

class ReportRoom : public testing::TestWithParam<RoomCase> {
 protected:
  void SetUp() override {
    set_ = TheSet(GetParam());
    marks_ = MarkClass(set_, TheAnswers(set_), ".");
    pages_ = PagesOf(LayOutClassReport, set_, marks_, ".");
  }
  std::string Words(const catalogue::Message &message) const {
    return catalogue::Worded(message, GetParam().language);
  }
  ClassSet set_;
  ClassMarks marks_;
  std::vector<Page> pages_;
};

TEST_P(ReportRoom, MarksAClassWithEverySlip) {
  for (const Slip slip : kChartedSlips)
    EXPECT_GT(marks_.slipCounts[static_cast<std::size_t>(slip)], 0) << SlipName(slip);
  EXPECT_GT(marks_.slipCounts[static_cast<std::size_t>(Slip::Right)], 0);
  const bool far = std::any_of(marks_.sheets.begin(), marks_.sheets.end(), [](const auto &sheet) {
    return std::any_of(sheet.answers.begin(), sheet.answers.end(),
                       [](const MarkedAnswer &a) { return a.slip == Slip::Off && !a.distance; });
  });
  EXPECT_TRUE(far);
}

TEST_P(ReportRoom, PrintsNoTextBelowEightPoints) {
  for (const Page &page : pages_)
    for (const TextItem &text : ItemsOf<TextItem>(page)) EXPECT_GE(text.points, 8) << text.text;
}

TEST_P(ReportRoom, KeepsEverythingWithinTheMargins) {
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages_[p];
    const Box body{kSide, kTopEdge, page.widthMm - kSide, page.heightMm - kFooter, "the body"};
    const Box foot{kSide, page.heightMm - kFooter, page.widthMm - kSide, page.heightMm - kFootEdge,
                   "the foot"};
    const std::string number = Words(Say("Page %1", p + 1));
    for (const Placed &item : PlacedItems(page)) {
      const bool footer = item.box.what == "text '" + number + "'";
      EXPECT_TRUE(Inside(item.middle, footer ? foot : body)) << item.box;
    }
  }
}

// Rules may meet bars and each other (the feedback slips' frames, a chart's base line);
// a text touches nothing.
TEST_P(ReportRoom, OverlapsNothing) {
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<Placed> items = PlacedItems(pages_[p]);
    for (std::size_t i = 0; i < items.size(); ++i) {
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        if (!items[i].text && !items[j].text) continue;
        EXPECT_FALSE(Overlap(items[i].box, items[j].box))
            << items[i].box.what << " and " << items[j].box.what;
      }
    }
  }
}

// Each of these texts stands whole on the report, over as many lines as it takes: none is
// cut short to fit.
TEST_P(ReportRoom, LeavesNoneOfItsTextsOut) {
  std::string shown;
  for (const Page &page : pages_)
    for (const TextItem &text : ItemsOf<TextItem>(page)) shown += text.text;
  shown = WithoutSpaces(shown);
  EXPECT_EQ(shown.find("…"), std::string::npos);
  std::vector<catalogue::Message> texts = {
      Say("Class report: Vorlane class sheets"),
      ReportNoSetCodeMessage(set_.options),
      Say("Pupils by sheet"),
      Say("Pupils by score, lowest first"),
      Say("Sheets with no answers"),
      Say("Right per exercise"),
      Say("Slips: how often each occurred"),
      Say("Answers that missed: how far off (cm)"),
      Say("Re-teach groups: who made each slip"),
      Say("Each pupil's answers"),
      Say("Feedback slips, to cut out"),
      Say("Sheet %1: no answers", 3),
      Say("Sheet %1: no answers", 5),  // with no name typed
      Say("Sheet %1: no answers", 7),
  };
  for (const Slip slip : kChartedSlips) texts.push_back(SlipLabel(slip));
  for (const MarkedSheet &sheet : marks_.sheets)
    for (const MarkedAnswer &answer : sheet.answers)
      if (sheet.done > 0) texts.push_back(FeedbackText(answer, "."));
  for (const catalogue::Message &text : texts) {
    const std::string words = Words(text);
    EXPECT_NE(shown.find(WithoutSpaces(words)), std::string::npos) << words;
  }
}

INSTANTIATE_TEST_SUITE_P(ExercisesPapersAndLanguages, ReportRoom, testing::ValuesIn(AllCases()),
                         [](const auto &info) {
                           const RoomCase &c = info.param;
                           return std::to_string(c.exercises) + "Exercises_" +
                                  (c.paper == Paper::A4 ? "A4" : "Letter") + "_" + c.language;
                         });

}  // namespace
}  // namespace vorlane::sheets

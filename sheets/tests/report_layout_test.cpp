// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "page_reading.h"

namespace vorlane::sheets {
namespace {

constexpr double kMargin = 15;

ClassSet Set(int pupils, Paper paper = Paper::A4) {
  SetOptions options;
  options.pupils = pupils;
  options.exercises = 3;
  options.paper = paper;
  options.seed = 9;
  return MakeClassSet(options);
}

ClassMarks Marks(const ClassSet &set, const std::vector<std::string> &names) {
  ClassMarks marks;
  marks.exercises = set.options.exercises;
  marks.rightPerExercise.assign(3, 0);
  marks.answeredPerExercise.assign(3, 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    MarkedSheet sheet{static_cast<int>(i) + 1, names[i], {}, 0, 0};
    for (int e = 1; e <= 3; ++e)
      sheet.answers.push_back({e,
                               set.sheets[i].exercises[std::size_t(e - 1)].CrossPoint,
                               "",
                               "",
                               "",
                               Slip::Unanswered,
                               {}});
    marks.sheets.push_back(sheet);
  }
  return marks;
}

std::vector<Page> ReportPagesOf(const ClassSet &set, const ClassMarks &marks) {
  return PagesOf(LayOutClassReport, set, marks, ".");
}

// The name as the pupils' summary shows it: after the sheet's number, in the first column.
const TextItem *SummaryName(const Page &page, const std::string &start) {
  for (const PageItem &item : page.items)
    if (const auto *text = std::get_if<TextItem>(&item);
        text && text->x == kMargin + 12 && text->points == 9 && text->text.rfind(start, 0) == 0)
      return text;
  return nullptr;
}

struct NameCase {
  const char *test;
  std::string name;
  bool whole;
  friend void PrintTo(const NameCase &c, std::ostream *out) { *out << c.test; }
};

class ReportName : public testing::TestWithParam<NameCase> {};

TEST_P(ReportName, IsCutShortWhereItWouldRunIntoTheNextColumn) {
  const ClassSet set = Set(1);
  const Page page = ReportPagesOf(set, Marks(set, {GetParam().name})).front();
  const double room = (210 - 2 * kMargin) / 3 - 42;
  const std::string &name = GetParam().name;
  const TextItem *shown = SummaryName(page, name.substr(0, 2));
  ASSERT_TRUE(shown);
  EXPECT_LE(PageDrawing::TextWidth(shown->text, 9), room);
  if (GetParam().whole) {
    EXPECT_EQ(shown->text, name);
    return;
  }
  const std::string ellipsis = "…";
  ASSERT_GT(shown->text.size(), ellipsis.size());
  const std::size_t kept = shown->text.size() - ellipsis.size();
  EXPECT_EQ(shown->text.substr(kept), ellipsis);
  EXPECT_EQ(shown->text.substr(0, kept), name.substr(0, kept));
  // As much of the name as fits: one character more would not.
  std::size_t next = kept + 1;
  while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
  EXPECT_GT(PageDrawing::TextWidth(name.substr(0, next) + ellipsis, 9), room);
}

INSTANTIATE_TEST_SUITE_P(Names, ReportName,
                         testing::Values(NameCase{"Short", "Ann Lee", true},
                                         NameCase{"Long", "Bartholomew Featherstonehaugh", false},
                                         NameCase{"LongWithLettersOfTwoBytes",
                                                  "Zoë Brzęczyszczykiewiczówna", false},
                                         NameCase{"CutJustBeforeALetterOfTwoBytes",
                                                  "Zoë Brzęczyszcęęęęęęęęęęęę", false}),
                         [](const auto &info) { return std::string(info.param.test); });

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
  std::vector<int> tables(names.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page &page = pages[p];
    EXPECT_DOUBLE_EQ(page.heightMm, GetParam().paper == Paper::A4 ? 297 : 279.4);
    int footers = 0;
    for (const TextItem &text : ItemsOf<TextItem>(page)) {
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_list.h"

#include <gtest/gtest.h>

#include "catalogue.h"

namespace vorlane::sheets {
namespace {

TEST(ReadSheetList, GivesEachSheetNamedOnceInOrder) {
  // An empty list of sheets stands for all 30 and is filled in below. In "7-9,8,3" the 8 is named
  // twice and the 3 comes last, yet the result is 3, 7, 8, 9: sorted, with no duplicate.
  const struct {
    const char *text;
    std::vector<int> sheets;
  } cases[] = {
      {"3", {3}},
      {"3,7-9", {3, 7, 8, 9}},
      {" 9 - 10 , 1 ", {1, 9, 10}},
      {"7-9,8,3", {3, 7, 8, 9}},
      {"30", {30}},
      {"1-30", {}},
      {"5-5", {5}},
  };
  for (const auto &c : cases) {
    const auto read = ReadSheetList(c.text, 30);
    ASSERT_TRUE(std::holds_alternative<std::vector<int>>(read)) << c.text;
    std::vector<int> expected = c.sheets;
    if (expected.empty())
      for (int sheet = 1; sheet <= 30; ++sheet) expected.push_back(sheet);
    EXPECT_EQ(std::get<std::vector<int>>(read), expected) << c.text;
  }
}

TEST(ReadSheetList, RefusesWhatIsNotASheetOfTheSet) {
  // One bad item refuses the whole list: "3-31" is not cut down to 30, and "9-7" is not turned
  // round. The last text is too large for an int and must be refused too, not wrap into range.
  for (const char *text : {"", "0", "31", "3,", ",3", "9-7", "3-", "-3", "3-31", "three", "3;7",
                           "2.5", "+3", "1--2", "99999999999999999999"}) {
    const auto read = ReadSheetList(text, 30);
    ASSERT_TRUE(std::holds_alternative<Message>(read)) << text;
    EXPECT_EQ(catalogue::Worded(std::get<Message>(read), catalogue::kEnglish),
              std::string("--sheets: expected sheet numbers from 1 "
                          "to 30, such as 3,7-9, got '") +
                  text + "'");
  }
}

}  // namespace
}  // namespace vorlane::sheets

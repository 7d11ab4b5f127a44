// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace vorlane {
namespace {

// Checks the table kForm1Controls, which describes a window's controls, for the rules that lookups
// and orders rest on, then tries the ordering functions on small made-up tables. IndexOf leads
// from a control or a name to its row, TabSequence gives the controls in the order of the Tab key,
// and InReadingOrder gives the children of one parent. One test holds both orders together for the
// whole window. The functions return pointers, which are turned into names here so that a failure
// shows readable text.
std::vector<std::string> Names(const std::vector<const ControlDesign *> &designs) {
  std::vector<std::string> names;
  for (const ControlDesign *design : designs) names.emplace_back(design->name);
  return names;
}

// The whole window in the page's order: each control, then what it holds.
void AddInReadingOrder(std::string_view parent, std::vector<const ControlDesign *> &order) {
  // The recursion ends because parents form no loop, which the test on parents checks. It also
  // needs non-empty names: an empty one would ask for the top level again.
  for (const ControlDesign *child : InReadingOrder(kForm1Controls, parent)) {
    order.push_back(child);
    AddInReadingOrder(child->name, order);
  }
}

// Parents and labels refer to other controls by name, so two controls of one name could not be
// told apart.
TEST(Form1Design, NamesAreUnique) {
  std::set<std::string_view> seen;
  for (const ControlDesign &design : kForm1Controls)
    EXPECT_TRUE(seen.insert(design.name).second) << design.name;
}

// Control::Help1 is the last of the handlers' controls.
TEST(Form1Design, EachControlOfTheHandlersIsThereOnce) {
  // Needs the values from 1 to Help1 to have no gaps: a value without a control is counted 0 times
  // and fails.
  for (int value = 1; value <= static_cast<int>(Control::Help1); ++value) {
    const auto control = static_cast<Control>(value);
    const auto count =
        std::count_if(std::begin(kForm1Controls), std::end(kForm1Controls),
                      [control](const ControlDesign &d) { return d.control == control; });
    EXPECT_EQ(count, 1) << "control " << value;
    ASSERT_LT(IndexOf(control), kForm1ControlCount);
    EXPECT_EQ(kForm1Controls[IndexOf(control)].control, control);
  }
  // The table's size is the answer for a control that has no row.
  EXPECT_EQ(IndexOf(Control::None), kForm1ControlCount);
}

TEST(Form1Design, ParentsExistComeFirstAndCanHoldControls) {
  for (std::size_t i = 0; i < kForm1ControlCount; ++i) {
    const ControlDesign &design = kForm1Controls[i];
    if (design.parent.empty()) {
      EXPECT_NE(design.kind, ControlKind::MenuEntry) << design.name;
      continue;
    }
    const std::size_t parent = IndexOf(design.parent);
    // One comparison covers two rules: the parent is in the table, since i is below its size, and
    // it is listed earlier. That also rules out a control that holds itself and any loop of
    // parents.
    ASSERT_LT(parent, i) << design.name << " in " << design.parent;
    const ControlKind holder =
        design.kind == ControlKind::MenuEntry ? ControlKind::MainMenu : ControlKind::Panel;
    EXPECT_EQ(kForm1Controls[parent].kind, holder) << design.name << " in " << design.parent;
  }
}

TEST(Form1Design, TabAndReadingOrdersAreDistinctWithinEachParent) {
  std::map<std::string_view, std::set<int>> tabOrders;
  std::map<std::string_view, std::set<int>> readingOrders;
  for (const ControlDesign &design : kForm1Controls) {
    // kNoTabStop is a mark and not a position, so controls of one parent may share it.
    if (design.tabOrder != kNoTabStop) {
      EXPECT_TRUE(tabOrders[design.parent].insert(design.tabOrder).second) << design.name;
    }
    EXPECT_TRUE(readingOrders[design.parent].insert(design.readingOrder).second) << design.name;
  }
}

TEST(Form1Design, LabelsTakeNoTabStop) {
  for (const ControlDesign &design : kForm1Controls)
    if (design.kind == ControlKind::Label) {
      EXPECT_EQ(design.tabOrder, kNoTabStop) << design.name;
    }
}

// Nothing is cut off by the edge of what holds it, where it is designed nor where it is moved.
TEST(Form1Design, EveryControlLiesInsideItsParent) {
  for (const ControlDesign &design : kForm1Controls) {
    if (design.kind == ControlKind::MainMenu || design.kind == ControlKind::MenuEntry) continue;
    Place room{0, 0, kClientWidth, kClientHeight};
    // Places are measured from the parent's corner, so only its width and height count below: a
    // control at left 10 and 20 wide needs a parent at least 30 wide.
    if (!design.parent.empty()) room = kForm1Controls[IndexOf(design.parent)].place;
    std::vector<Place> places{design.place};
    // A move gives a new left and top alone, so the designed size is carried over.
    if (design.movedTo)
      places.push_back(
          {design.movedTo->left, design.movedTo->top, design.place.width, design.place.height});
    for (const Place &place : places) {
      EXPECT_GE(place.left, 0) << design.name;
      EXPECT_GE(place.top, 0) << design.name;
      EXPECT_GT(place.width, 0) << design.name;
      EXPECT_GT(place.height, 0) << design.name;
      EXPECT_LE(place.left + place.width, room.width) << design.name;
      EXPECT_LE(place.top + place.height, room.height) << design.name;
    }
  }
}

TEST(Form1Design, LabelsNameControlsBesideThem) {
  for (const ControlDesign &design : kForm1Controls) {
    if (design.names.empty()) continue;
    EXPECT_EQ(design.kind, ControlKind::Label) << design.name;
    ASSERT_LT(IndexOf(design.names), kForm1ControlCount) << design.name;
    EXPECT_EQ(kForm1Controls[IndexOf(design.names)].parent, design.parent) << design.name;
  }
}

TEST(Form1Design, EachMenuEntryHasItsOwnLetter) {
  // One set serves all menus together, so entries under different menus can't share a letter
  // either. Letters are compared in lower case.
  std::set<char> letters;
  for (const ControlDesign &design : kForm1Controls) {
    if (design.kind != ControlKind::MenuEntry) continue;
    const std::size_t mark = design.text.find('&');
    // Has to come before the next check: npos + 1 wraps round to 0, which could pass it and let
    // the first character be taken for the letter.
    ASSERT_NE(mark, std::string_view::npos) << design.name;
    ASSERT_LT(mark + 1, design.text.size()) << design.name;
    EXPECT_EQ(design.text.find('&', mark + 1), std::string_view::npos) << design.name;
    const char letter = static_cast<char>(std::tolower(design.text[mark + 1]));
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(letter))) << design.name;
    EXPECT_TRUE(letters.insert(letter).second) << design.name;
  }
}

TEST(Form1Design, TheKeyboardGoesThroughTheAnswerThenTheButtons) {
  EXPECT_EQ(Names(TabSequence(kForm1Controls)),
            (std::vector<std::string>{"eGuessX", "eGuessY", "buCheckAns", "buNext", "buAboutOK"}));
}

// The page's Tab follows the order of its markup, which is the reading order.
TEST(Form1Design, ThePageMeetsTheControlsThatTakeTheFocusInTabOrder) {
  const std::vector<const ControlDesign *> tabs = TabSequence(kForm1Controls);
  std::vector<const ControlDesign *> order;
  AddInReadingOrder("", order);
  // A control that can't be reached from the top level would be missing here.
  EXPECT_EQ(order.size(), kForm1ControlCount);
  // Controls are matched by address, so both lists have to point into kForm1Controls itself.
  std::erase_if(order, [&tabs](const ControlDesign *d) {
    return std::find(tabs.begin(), tabs.end(), d) == tabs.end();
  });
  EXPECT_EQ(Names(order), Names(tabs));
}

struct TabCase {
  const char *name;
  std::vector<ControlDesign> controls;
  std::vector<std::string> expected;
};

// Fields not named here keep their defaults. The name and parent are views, so pass string
// literals or other text that outlives the case.
ControlDesign Made(std::string_view name, ControlKind kind, std::string_view parent, int tabOrder,
                   bool disabled = false) {
  return {.name = name, .kind = kind, .parent = parent, .disabled = disabled, .tabOrder = tabOrder};
}

void PrintTo(const TabCase &tabCase, std::ostream *out) {
  *out << tabCase.name;
}

class TabSequenceOf : public testing::TestWithParam<TabCase> {};

TEST_P(TabSequenceOf, FollowsTheTabOrderOfEachParent) {
  EXPECT_EQ(Names(TabSequence(GetParam().controls)), GetParam().expected);
}

const ControlKind kEdit = ControlKind::EditBox;
const ControlKind kButton = ControlKind::Button;
const ControlKind kPanel = ControlKind::Panel;

// In the second case the top level runs late (0), p (1), last (2). The panel is no stop itself;
// its own controls, first (0) and second (1), take its place. Tab orders are thus compared only
// among controls of the same parent. In the last case p has no tab stop, so inside is left out
// with it although its own order is 0.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, TabSequenceOf,
    testing::Values(
        TabCase{"by tab order, not by creation",
                {Made("b", kButton, "", 2), Made("c", kButton, "", 0), Made("a", kEdit, "", 1)},
                {"c", "a", "b"}},
        TabCase{
            "a panel's controls in the panel's place",
            {Made("late", kButton, "", 0), Made("p", kPanel, "", 1), Made("second", kEdit, "p", 1),
             Made("first", kEdit, "p", 0), Made("last", kButton, "", 2)},
            {"late", "first", "second", "last"}},
        TabCase{"panels within panels",
                {Made("outer", kPanel, "", 0), Made("inner", kPanel, "outer", 0),
                 Made("deep", kButton, "inner", 0), Made("shallow", kButton, "outer", 1)},
                {"deep", "shallow"}},
        TabCase{"labels, memos, panels and what is disabled take no focus",
                {Made("label", ControlKind::Label, "", kNoTabStop), Made("off", kEdit, "", 0, true),
                 Made("memo", ControlKind::Memo, "", 1), Made("p", kPanel, "", 2),
                 Made("on", kEdit, "", 3)},
                {"on"}},
        TabCase{"nothing in a panel without a tab stop",
                {Made("p", kPanel, "", kNoTabStop), Made("inside", kButton, "p", 0),
                 Made("outside", kButton, "", 0)},
                {"outside"}}),
    [](const testing::TestParamInfo<TabCase> &info) {
      // GoogleTest takes only letters, digits and underscores in a test name, so blanks, commas
      // and apostrophes are replaced. The names must still differ afterwards.
      std::string name = info.param.name;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST(InReadingOrder, TakesOnlyTheParentsControlsInTheirOrderAndKeepsTiesAsCreated) {
  // third and tie share 30 and must come out as listed, so the sort has to be stable. inner has
  // the lowest order, 5, but belongs to p and is missing from the top level.
  std::vector<ControlDesign> controls{{.name = "third", .readingOrder = 30},
                                      {.name = "inner", .parent = "p", .readingOrder = 5},
                                      {.name = "first", .readingOrder = 10},
                                      {.name = "tie", .readingOrder = 30},
                                      {.name = "p", .readingOrder = 20}};
  EXPECT_EQ(Names(InReadingOrder(controls, "")),
            (std::vector<std::string>{"first", "p", "third", "tie"}));
  EXPECT_EQ(Names(InReadingOrder(controls, "p")), (std::vector<std::string>{"inner"}));
}

}  // namespace
}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_history.h"

#include <gtest/gtest.h>

#include <map>

namespace vorlane::sheets {
namespace {

// What the marking window does to one row of cells (name, X, Y), as the history sees it.
struct Action {
  // `Type` and `Paste` carry cells to write; the other three leave `cells` empty and act on the
  // history alone.
  enum Kind { Type, Paste, EndTyping, Undo, Redo } kind;
  std::map<int, std::string> cells;  // column and its text now, for Type and Paste
};

// The text is the whole cell after the edit, not the keys pressed: `Typed(1, "1")` then `Typed(1,
// "12")` is one more digit typed.
Action Typed(int column, const char *text) {
  return {Action::Type, {{column, text}}};
}
Action Pasted(std::map<int, std::string> cells) {
  return {Action::Paste, std::move(cells)};
}
const Action kEnd{Action::EndTyping, {}};
const Action kUndo{Action::Undo, {}};
const Action kRedo{Action::Redo, {}};

struct Case {
  const char *name;
  std::vector<Action> actions;
  std::vector<std::string> row;  // the row at the end
  bool lastFound;                // the last undo or redo had a step to take
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class CellHistoryTest : public testing::TestWithParam<Case> {};

// The history hands back steps but does not touch the cells, so the test plays the window's part:
// it records each edit, and writes the texts of each step it gets back into its own grid.
TEST_P(CellHistoryTest, UndoAndRedoTakeTheRowBackAndForth) {
  const Case &c = GetParam();
  CellHistory history;
  CellGrid cells{{"", "", ""}};
  bool found = true;
  for (const Action &action : c.actions) {
    if (action.kind == Action::Type || action.kind == Action::Paste) {
      // Edited as a copy, since `ChangedCells` needs the row both before and after the edit.
      CellGrid next = cells;
      for (const auto &[column, text] : action.cells)
        next[0][static_cast<std::size_t>(column)] = text;
      // The flag marks typing, which may join the step before it; a paste passes false and stands
      // alone.
      history.Record(ChangedCells(cells, next), action.kind == Action::Type);
      cells = next;
    } else if (action.kind == Action::EndTyping) {
      history.EndTyping();
    } else {
      const bool undo = action.kind == Action::Undo;
      const CellHistory::Step *step = undo ? history.Undo() : history.Redo();
      // Set ahead of the null check, so that a failed undo or redo is remembered and leaves the
      // row as it was.
      found = step != nullptr;
      if (!step) continue;
      // Undo and redo both walk the step front to back, so joined typing must amount to one change
      // for its cell. Kept as "" to "1" and "1" to "12", an undo would end at "1", where the first
      // case expects "".
      for (const CellChange &change : *step)
        cells[static_cast<std::size_t>(change.row)][static_cast<std::size_t>(change.column)] =
            undo ? change.before : change.after;
    }
  }
  EXPECT_EQ(cells[0], c.row);
  EXPECT_EQ(found, c.lastFound);
}

// In the case of typing after an undo, the undo brings "12" back to "1". Had "17" then joined the
// step that typed "1", the last undo would empty the cell; the expected "1" shows it began a new
// step.
INSTANTIATE_TEST_SUITE_P(
    Steps, CellHistoryTest,
    testing::Values(
        Case{
            "TypingInOneCellIsOneStep", {Typed(1, "1"), Typed(1, "12"), kUndo}, {"", "", ""}, true},
        Case{"RedoTypesItAgain",
             {Typed(1, "1"), Typed(1, "12"), kUndo, kRedo},
             {"", "12", ""},
             true},
        Case{
            "AnotherCellIsAnotherStep", {Typed(1, "1"), Typed(2, "2"), kUndo}, {"", "1", ""}, true},
        Case{"TheSameCellOnceItsEditorClosedIsAnotherStep",
             {Typed(1, "1"), kEnd, Typed(1, "13"), kUndo},
             {"", "1", ""},
             true},
        Case{"APasteIsOneStep",
             {Typed(0, "Ann"), kEnd, Pasted({{0, "Bob"}, {1, "3"}, {2, "4"}}), kUndo},
             {"Ann", "", ""},
             true},
        Case{"APasteInTheCellTypedIsNotJoinedToTheTyping",
             {Typed(1, "1"), Pasted({{1, "5"}}), kUndo},
             {"", "1", ""},
             true},
        Case{"TypingAfterAnUndoStartsAStepOfItsOwn",
             {Typed(1, "1"), kEnd, Typed(1, "12"), kUndo, Typed(1, "17"), kUndo},
             {"", "1", ""},
             true},
        Case{"NothingLeftToUndo", {Typed(1, "1"), kUndo, kUndo}, {"", "", ""}, false},
        Case{"NothingToRedo", {Typed(1, "1"), kRedo}, {"", "1", ""}, false},
        Case{"ANewEditDropsWhatCouldBeRedone",
             {Typed(1, "1"), kEnd, Typed(2, "2"), kUndo, Typed(0, "A"), kRedo},
             {"A", "1", ""},
             false},
        Case{"UndoneToTheStartAndRedoneToTheEnd",
             {Typed(0, "Ann"), kEnd, Pasted({{1, "3"}, {2, "4"}}), kUndo, kUndo, kRedo, kRedo},
             {"Ann", "3", "4"},
             true}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(CellHistory, ClearedThereIsNothingToUndo) {
  CellHistory history;
  // Something is recorded first, so the null pointers below come from `Clear` and not from a
  // history that was empty all along.
  history.Record(ChangedCells({{""}}, {{"Ann"}}), false);
  history.Clear();
  EXPECT_EQ(history.Undo(), nullptr);
  EXPECT_EQ(history.Redo(), nullptr);
}

}  // namespace
}  // namespace vorlane::sheets

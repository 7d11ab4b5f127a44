// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "cell_grid.h"

namespace vorlane::sheets {

// The marking table's undo and redo: each step the cells one edit, paste, deletion or
// opened file changed, with what they held before and after.
class CellHistory {
 public:
  using Step = std::vector<CellChange>;

  // A new step; one that is `typing` in the same one cell as the step before, with no
  // `EndTyping` between, joins it, so that a cell typed key by key is undone at once.
  // Drops what could be redone.
  void Record(Step changes, bool typing);
  void EndTyping() { typing_ = false; }
  // The step to undo (set each cell to `before`) or to redo (to `after`); null when there
  // is none.
  const Step *Undo();
  const Step *Redo();
  void Clear();

 private:
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // the steps before this one are done, the rest undone
  bool typing_ = false;
};

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_history.h"

namespace vorlane::sheets {

// Keeps undo and redo in one list split at done_: steps before it can be undone, those from it on
// redone. Recording drops the redoable ones.
void CellHistory::Record(Step changes, bool typing) {
  if (changes.empty()) return;
  steps_.resize(done_);
  const bool joins = typing && typing_ && !steps_.empty() && steps_.back().size() == 1 &&
                     changes.size() == 1 && steps_.back()[0].row == changes[0].row &&
                     steps_.back()[0].column == changes[0].column;
  if (joins) {
    // Keeping the first `before` lets one undo take back a whole run of typing.
    steps_.back()[0].after = std::move(changes[0].after);
  } else {
    steps_.push_back(std::move(changes));
    ++done_;
  }
  typing_ = typing;
}

const CellHistory::Step *CellHistory::Undo() {
  // Ends the run, so later typing starts a new step.
  typing_ = false;
  if (done_ == 0) return nullptr;
  return &steps_[--done_];
}

const CellHistory::Step *CellHistory::Redo() {
  typing_ = false;
  if (done_ == steps_.size()) return nullptr;
  return &steps_[done_++];
}

void CellHistory::Clear() {
  steps_.clear();
  done_ = 0;
  typing_ = false;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_design.h"

#include <algorithm>

namespace vorlane {

namespace {

// Gathers pointers to the controls with this parent, then sorts them by whichever int member
// `order` points to, so reading and tab order share it. The pointers lead into the caller's span,
// which must outlive the result.
std::vector<const ControlDesign *> ChildrenBy(std::span<const ControlDesign> controls,
                                              std::string_view parent, int ControlDesign::*order) {
  std::vector<const ControlDesign *> children;
  for (const ControlDesign &design : controls)
    if (design.parent == parent) children.push_back(&design);
  // Stable, so controls with equal order values keep their place in the table.
  std::stable_sort(
      children.begin(), children.end(),
      [order](const ControlDesign *a, const ControlDesign *b) { return a->*order < b->*order; });
  return children;
}

bool TakesFocus(const ControlDesign &design) {
  return (design.kind == ControlKind::EditBox || design.kind == ControlKind::Button) &&
         !design.disabled;
}

void AddTabStops(std::span<const ControlDesign> controls, std::string_view parent,
                 std::vector<const ControlDesign *> &sequence) {
  for (const ControlDesign *child : ChildrenBy(controls, parent, &ControlDesign::tabOrder)) {
    if (child->tabOrder == kNoTabStop) continue;
    if (TakesFocus(*child)) sequence.push_back(child);
    // Runs even for a child that takes no focus: Panel1 (tab order 1) adds eGuessX, then eGuessY,
    // before buCheckAns (2). Names must not be empty, or this would walk the window's own controls
    // again without end.
    AddTabStops(controls, child->name, sequence);
  }
}

}  // namespace

std::vector<const ControlDesign *> InReadingOrder(std::span<const ControlDesign> controls,
                                                  std::string_view parent) {
  return ChildrenBy(controls, parent, &ControlDesign::readingOrder);
}

std::vector<const ControlDesign *> TabSequence(std::span<const ControlDesign> controls) {
  std::vector<const ControlDesign *> sequence;
  AddTabStops(controls, "", sequence);
  return sequence;
}

}  // namespace vorlane

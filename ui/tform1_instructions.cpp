// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPushButton>

#include "controls.h"
#include "tform1.h"
#include "tform1_view.h"

using vorlane::ControlDesign;
using vorlane::kForm1Controls;

// The controls hidden from start-up, the instructions and their button, made when first
// needed: nothing of them is seen before, and start-up is quicker without.
void TForm1::CreateInstructions() {
  for (std::size_t i = 0; i < vorlane::kForm1ControlCount; ++i) {
    const ControlDesign &design = kForm1Controls[i];
    if (!design.hiddenAtStart) continue;
    QWidget *control = Make(i);
    control->hide();
    if (design.fillsClient) clientArea->setClientChild(control);
    if (design.movedTo) control->move(design.movedTo->left, design.movedTo->top);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
      connect(button, &QPushButton::clicked, this,
              [this, clicked = design.control] { form_.Click(clicked); });
      view_->Watch(button);
    }
  }
  ArrangeTabOrder();
}

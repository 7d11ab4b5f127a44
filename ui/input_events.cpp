// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_events.h"

#include <QKeyEvent>
#include <QKeySequence>

// Turns Qt's key and focus events into the form's own types: a key is copied field by field, a
// focus reason sorted into one of five groups.
vorlane::KeyInput KeyInputOf(const QKeyEvent &event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // event.key() carries no modifiers, so Ctrl+A is named "A", not "Ctrl+A", with ctrl set beside
  // it.
  return {
      // "Return", "Enter" (the keypad's), "Esc", "Tab", "A", ...
      .name = QKeySequence(event.key()).toString(QKeySequence::PortableText).toStdString(),
      .text = event.text().toStdString(),
      .shift = modifiers.testFlag(Qt::ShiftModifier),
      .ctrl = modifiers.testFlag(Qt::ControlModifier),
      .alt = modifiers.testFlag(Qt::AltModifier),
      .meta = modifiers.testFlag(Qt::MetaModifier),
      .repeat = event.isAutoRepeat(),
  };
}

vorlane::FocusReason FocusReasonOf(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      return vorlane::FocusReason::User;
    case Qt::ActiveWindowFocusReason:
      return vorlane::FocusReason::WindowActivation;
    case Qt::PopupFocusReason:
      return vorlane::FocusReason::Popup;
    case Qt::MenuBarFocusReason:
      return vorlane::FocusReason::MenuBar;
    // Both leave the switch and come out as Program, as does a reason that no case names.
    case Qt::OtherFocusReason:
    case Qt::NoFocusReason:
      break;
  }
  return vorlane::FocusReason::Program;
}

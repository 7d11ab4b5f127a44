// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWindow>

namespace {

bool EntersControl(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

int VirtualKeyCode(int key) {
  if (IsEnter(key)) return VK_RETURN;
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
  return 0;
}

bool IsEnterEvent(const QEvent *event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto *key = static_cast<const QKeyEvent *>(event);
  return IsEnter(key->key()) && !key->isAutoRepeat();
}

}  // namespace

EnterPressWatch::EnterPressWatch(QWidget *window) : QObject(window) {
  // Keys reach the window's platform window first; it is made when the window is first shown.
  window->installEventFilter(this);
}

bool EnterPressWatch::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent()) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
      if (QWindow *handle = static_cast<QWidget *>(watched)->windowHandle())
        handle->installEventFilter(this);  // Qt keeps one entry per object
    }
    return false;
  }
  if (event->type() == QEvent::FocusOut) pressed_ = false;  // a box took the keyboard
  if (!IsEnterEvent(event)) return false;
  if (event->type() == QEvent::KeyPress) {
    pressed_ = true;
  } else {
    releaseHadPress_ = pressed_;
    pressed_ = false;
  }
  return false;
}

EntryEdit::EntryEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent),
      enterPresses_(parent->window()->findChild<EnterPressWatch *>(QString(),
                                                                    Qt::FindDirectChildrenOnly)) {
}

void EntryEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);  // selects all when entered by Tab
  if (EntersControl(event->reason())) emit entered();
}

void EntryEdit::CaretToEnd() {
  // Placing the caret where it already is still counts as a move the first time, and a
  // screen reader that hears of a caret move in a field taking the focus, before the focus
  // itself, takes it for the focus move and says nothing of the field.
  if (hasSelectedText()) deselect();
  if (cursorPosition() != text().length()) setCursorPosition(text().length());
}

void EntryEdit::keyReleaseEvent(QKeyEvent *event) {
  QLineEdit::keyReleaseEvent(event);
  // A held key repeats its press, not its release.
  if (event->isAutoRepeat()) return;
  if (IsEnter(event->key()) && enterPresses_ && !enterPresses_->releaseHadPress()) return;
  emit keyReleased(VirtualKeyCode(event->key()));
}

bool AltRepeatFilter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() == Qt::Key_Alt && key->isAutoRepeat()) return true;
  }
  return QObject::eventFilter(watched, event);
}

void PushButton::focusInEvent(QFocusEvent *event) {
  QPushButton::focusInEvent(event);
  if (EntersControl(event->reason())) emit entered();
}

void PushButton::keyPressEvent(QKeyEvent *event) {
  if (!IsEnter(event->key())) {
    QPushButton::keyPressEvent(event);
    return;
  }
  const auto shifts = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if (event->modifiers() & shifts) {
    event->ignore();
    return;
  }
  // A held Enter clicks once: its repeats would press whatever the click focused next.
  if (!event->isAutoRepeat()) click();
}

void ClientArea::setClientChild(QWidget *child) {
  clientChild_ = child;
  if (child) child->setGeometry(rect());
}

void ClientArea::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (clientChild_) clientChild_->setGeometry(rect());
}

void KeepEnabledLook(QWidget *widget, bool background) {
  QPalette palette = widget->palette();
  for (const auto role : {QPalette::Text, QPalette::Base, QPalette::WindowText}) {
    if (role == QPalette::Base && !background) continue;
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  }
  widget->setPalette(palette);
}

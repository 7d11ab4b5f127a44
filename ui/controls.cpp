// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QKeyEvent>

void EntryEdit::CaretToEnd() {
  // Placing the caret where it already is still counts as a move the first time in Qt
  // 6.4.2's QLineEdit, and a screen reader (Orca 43) that hears of a caret move in a field
  // taking the focus, before the focus itself, takes it for the focus move and says
  // nothing of the field. Check again on each new Qt; see docs/screen-reader.md, "Where Qt
  // 6.4 is mended".
  if (hasSelectedText()) deselect();
  if (cursorPosition() != text().length()) setCursorPosition(text().length());
}

bool AltRepeatFilter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() == Qt::Key_Alt && key->isAutoRepeat()) return true;
  }
  return QObject::eventFilter(watched, event);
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

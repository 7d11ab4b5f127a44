// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace {

// Swallows the repeats of a held key, so that an Enter held from the window does not close
// the box before the pupil has seen it; a fresh press still does. Qt 6.4.2's box presses its
// default button on every press of Enter, repeats too. Check again on each new Qt; see
// docs/stress.md, "A held Enter".
class KeyRepeatFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->isAutoRepeat())
      return true;
    return QObject::eventFilter(watched, event);
  }
};

// Not every desktop hands the keyboard back to the window once a modal box has closed.
void ShowModal(QMessageBox &box, QWidget *owner) {
  KeyRepeatFilter repeats(&box);
  for (QWidget *widget : box.findChildren<QWidget *>()) widget->installEventFilter(&repeats);
  box.installEventFilter(&repeats);
  box.exec();
  if (owner) owner->activateWindow();
}

class ScreenCentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent *event) override {
    QMessageBox::showEvent(event);  // settles the box's size
    const QScreen *where = parentWidget() ? parentWidget()->screen() : screen();
    QRect frame = frameGeometry();
    frame.moveCenter(where->geometry().center());
    move(frame.topLeft());
  }
};

}  // namespace

void ShowMessage(QWidget *owner, const QString &text) {
  const QString caption = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  ScreenCentredMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
  ShowModal(box, owner);
}

void ShowErrorBox(QWidget *owner, const QString &text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  owner);
  ShowModal(box, owner);
}

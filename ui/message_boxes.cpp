// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "input_events.h"

namespace {

// The keys that close the box, as the form judges them: not the repeats of an Enter held
// from the window, which would close the box before the pupil has seen it. Qt 6.4.2's box
// presses its default button on every press of Enter, repeats too. Check again on each new
// Qt; see docs/stress.md, "A held Enter".
class BoxKeys : public QObject {
 public:
  explicit BoxKeys(QMessageBox &box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const vorlane::BoxKey key = vorlane::BoxKeyDown(KeyInputOf(*static_cast<QKeyEvent *>(event)));
    if (key.closes) box_.button(QMessageBox::Ok)->click();
    return key.taken;
  }

 private:
  QMessageBox &box_;
};

// Not every desktop hands the keyboard back to the window once a modal box has closed.
void ShowModal(QMessageBox &box, QWidget *owner) {
  BoxKeys keys(box);
  for (QWidget *widget : box.findChildren<QWidget *>()) widget->installEventFilter(&keys);
  box.installEventFilter(&keys);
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

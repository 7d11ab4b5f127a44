// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace {

// Not every desktop hands the keyboard back to the window once a modal box has closed.
void ShowModal(QMessageBox &box, QWidget *owner) {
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

void ShowException(QWidget *owner, const QString &message) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message + ".",
                  QMessageBox::Ok, owner);
  ShowModal(box, owner);
}

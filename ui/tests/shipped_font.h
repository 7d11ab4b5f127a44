// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The family each control of a window is drawn in, as fontconfig resolves it, for every
// control whose family is not `expected`: "ClassName objectName: Family".
inline QStringList OtherFonts(const QWidget *window, const QString &expected) {
  QStringList others;
  QList<const QWidget *> widgets{window};
  for (const QWidget *child : window->findChildren<QWidget *>()) widgets.append(child);
  for (const QWidget *widget : widgets) {
    const QString family = QFontInfo(widget->font()).family();
    if (family != expected)
      others.append(QStringLiteral("%1 %2: %3")
                        .arg(QString::fromLatin1(widget->metaObject()->className()),
                             widget->objectName(), family));
  }
  return others;
}

// Watches for modal boxes; notes each one's controls that are not in `expected`, then closes
// it with Escape, as a user would.
class ModalFontChecker : public QObject {
 public:
  explicit ModalFontChecker(QString expected) : expected_(std::move(expected)) {
    connect(&timer_, &QTimer::timeout, this, &ModalFontChecker::Poll);
    timer_.start(5);
  }
  QStringList boxes;   // the class of each box seen
  QStringList others;  // controls of those boxes in another font

 private:
  void Poll() {
    QWidget *box = QApplication::activeModalWidget();
    if (!box || !box->isVisible() || box == handled_) return;
    handled_ = box;
    boxes.append(QString::fromLatin1(box->metaObject()->className()));
    others.append(OtherFonts(box, expected_));
    QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
  }

  QString expected_;
  QTimer timer_;
  QWidget *handled_ = nullptr;
};

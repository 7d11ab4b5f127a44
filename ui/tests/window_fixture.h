// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "controls.h"
#include "tform1.h"

// What a modal box showed when it came up.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QRect frame;
  QString doneWhenShown;
};

// Watches for modal boxes; records each one and closes it with a key, as a user would.
class ModalCloser : public QObject {
 public:
  explicit ModalCloser(Qt::Key key = Qt::Key_Return) : key_(key) {
    connect(&timer_, &QTimer::timeout, this, &ModalCloser::Poll);
    timer_.start(5);
  }
  std::vector<SeenBox> seen;

 private:
  void Poll() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == handled_) return;
    handled_ = box;
    SeenBox record{box->windowTitle(),   box->text(),
                   box->icon(),          static_cast<int>(box->buttons().size()),
                   box->frameGeometry(), {}};
    if (Form1) record.doneWhenShown = Form1->eDone->text();
    seen.push_back(record);
    QTest::keyClick(box->windowHandle(), key_);
  }

  Qt::Key key_;
  QTimer timer_;
  QMessageBox *handled_ = nullptr;
};

// A freshly started window with a fixed seed, shown and active, driven by keys sent to it.
class WindowFixture {
 public:
  explicit WindowFixture(std::string separator = ".", std::uint32_t seed = 2024)
      : window(std::make_unique<TForm1>(std::move(separator), seed)) {
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("the window did not become active");
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
  }
  // Enter held down: its press, the repeated presses (each after a repeated release, as
  // X sends them) and one release at the end.
  void HoldEnter(int repeats) {
    QWindow *handle = window->windowHandle();
    const QString text = QStringLiteral("\r");
    QTest::simulateEvent(handle, true, Qt::Key_Return, Qt::NoModifier, text, false);
    for (int i = 0; i < repeats; ++i) {
      QTest::simulateEvent(handle, false, Qt::Key_Return, Qt::NoModifier, text, true);
      QTest::simulateEvent(handle, true, Qt::Key_Return, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(handle, false, Qt::Key_Return, Qt::NoModifier, text, false);
  }
  // Enter held on an X server asked for repeats as presses alone: its presses, each with
  // the key's scan code as a keyboard's keys have, and one release at the end.
  void HoldEnterPressesAlone(int repeats) {
    QWindow *handle = window->windowHandle();
    const auto send = [handle](QEvent::Type type) {
      QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, kReturnScanCode, 0, 0,
                      QStringLiteral("\r"));
      QCoreApplication::sendEvent(handle, &event);
      QCoreApplication::processEvents();  // as Qt Test does after each key
    };
    for (int i = 0; i <= repeats; ++i) send(QEvent::KeyPress);
    send(QEvent::KeyRelease);
  }
  static constexpr quint32 kReturnScanCode = 36;
  void Type(const QString &text) {
    for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
  }
  // A seed whose first exercise crosses at (x, y).
  static std::uint32_t SeedFor(int x, int y) {
    for (std::uint32_t seed = 0;; ++seed) {
      vorlane::Exercise probe;
      probe.Seed(seed);
      const vorlane::TXYPoint point = probe.PickCrossPoint();
      if (point.X == x && point.Y == y) return seed;
    }
  }
  // Types X, Enter, Y, Enter: the focus is then on the check button.
  void EnterWithKeys(const QString &x, const QString &y) {
    Type(x);
    Press(Qt::Key_Return);
    Type(y);
    Press(Qt::Key_Return);
  }
  void Answer(const QString &x, const QString &y) {
    window->eGuessX->setText(x);
    window->eGuessY->setText(y);
  }
  QWidget *Focused() const { return QApplication::focusWidget(); }
  QString Feedback() const { return window->lFeedback->text(); }
  QStringList ScoreTexts() const {
    return {window->eDone->text(), window->eRight->text(), window->ePercentRt->text()};
  }
  // The crossing point's coordinates as a pupil would type them.
  QString CrossX() const {
    return QString::number(static_cast<int>(window->exercise().CrossPoint.X));
  }
  QString CrossY() const {
    return QString::number(static_cast<int>(window->exercise().CrossPoint.Y));
  }

  std::unique_ptr<TForm1> window;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

// Controls that report the events the form's handlers are written against: a control
// being entered (given the focus by the user or the program, not by window activation)
// and a key being released, as the virtual key code of the platform the program grew up on.

inline constexpr int VK_RETURN = 13;

// Whether the Enter now being released went down in the window. A screen reader may keep
// the press of a key for a command of its own (Orca's "where am I" is keypad Enter) and
// still let the release through to the window.
class EnterPressWatch : public QObject {
  Q_OBJECT
 public:
  // Watches the window's key events as they come from the platform, once it has them.
  explicit EnterPressWatch(QWidget *window);
  bool releaseHadPress() const { return releaseHadPress_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool pressed_ = false;
  bool releaseHadPress_ = false;
};

// An edit box that reports entering and key releases; an Enter's release only when the
// window received its press.
class EntryEdit : public QLineEdit {
  Q_OBJECT
 public:
  EntryEdit(const QString &text, QWidget *parent);

  // Selects nothing and puts the caret after the text, telling a screen reader of a
  // caret move only if there is one.
  void CaretToEnd();

 signals:
  void entered();
  void keyReleased(int Key);

 protected:
  void focusInEvent(QFocusEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;

 private:
  QPointer<const EnterPressWatch> enterPresses_;
};

// Keeps the menu bar from taking the focus after Alt+letter: Qt arms the bar on every press
// of Alt alone, auto-repeated ones too, so Alt still held after the letter (a busy machine
// or a slow hand) armed it again, and its release then left the focus in the bar.
class AltRepeatFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// A push button that is clicked when Enter goes down while it has the focus (once, however
// long the key is held), and that reports entering.
class PushButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 signals:
  void entered();

 protected:
  void focusInEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
};

// A plain widget whose one client-aligned child, when there is one, always fills it.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;
  void setClientChild(QWidget *child);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  QWidget *clientChild_ = nullptr;
};

// For a control that is disabled so that it takes neither the focus nor typing, yet must be
// read as easily as any other: its text drawn in the normal colour, not greyed, and with
// `background` its background as when enabled too.
void KeepEnabledLook(QWidget *widget, bool background = true);

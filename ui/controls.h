// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// Controls that report the events the form's handlers are written against: a control
// being entered (given the focus by the user or the program, not by window activation)
// and a key being released, as the virtual key code of the platform the program grew up on.

inline constexpr int VK_RETURN = 13;

// An edit box that reports entering and key releases.
class EntryEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

  // Selects nothing and puts the caret after the text, telling a screen reader of a
  // caret move only if there is one.
  void CaretToEnd();

 signals:
  void entered();
  void keyReleased(int Key);

 protected:
  void focusInEvent(QFocusEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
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

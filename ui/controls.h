// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QWidget>

// An answer's edit box.
class EntryEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

  // Selects nothing and puts the caret after the text, telling a screen reader of a
  // caret move only if there is one.
  void CaretToEnd();
};

// Keeps the menu bar from taking the focus after Alt+letter: Qt 6.4.2's QMenuBar arms the
// bar on every press of Alt alone, auto-repeated ones too, so Alt still held after the
// letter (a busy machine or a slow hand) armed it again, and its release then left the
// focus in the bar. Check again on each new Qt; see docs/screen-reader.md, "Where Qt 6.4
// is mended".
class AltRepeatFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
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

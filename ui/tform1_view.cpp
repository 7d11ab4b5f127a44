// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "announcer.h"
#include "controls.h"
#include "input_events.h"
#include "message_boxes.h"
#include "utf8_text.h"

using vorlane::Control;

QWidget *TForm1::View::Widget(Control control) const {
  const std::size_t index = vorlane::IndexOf(control);
  return index < vorlane::kForm1ControlCount ? window_.made_[index] : nullptr;
}

QWidget *TForm1::View::Made(Control control) {
  const std::size_t index = vorlane::IndexOf(control);
  if (!Widget(control) && index < vorlane::kForm1ControlCount &&
      vorlane::kForm1Controls[index].hiddenAtStart)
    window_.CreateInstructions();
  return Widget(control);
}

Control TForm1::View::ControlOf(const QObject *widget) const {
  if (!widget) return Control::None;
  for (std::size_t i = 0; i < vorlane::kForm1ControlCount; ++i)
    if (window_.made_[i] == widget) return vorlane::kForm1Controls[i].control;
  return Control::None;
}

void TForm1::View::Watch(QWidget *control) {
  control->installEventFilter(this);
}

// The keys come here after the platform's and the accessibility bridge's own handling, so
// a held key's presses are already told as repeats.
bool TForm1::View::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return KeyEvent(watched, *static_cast<const QKeyEvent *>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return FocusEvent(watched, static_cast<QFocusEvent *>(event));
    case QEvent::ActivationChange:
      // A box, or another program, has the keyboard.
      if (watched == &window_ && !window_.isActiveWindow()) window_.form_.KeyboardLost();
      return false;
    default:
      return false;
  }
}

bool TForm1::View::KeyEvent(const QObject *watched, const QKeyEvent &event) {
  // A key that a control leaves goes on to the window: told once, where it first arrived.
  const QWidget *focused = QApplication::focusWidget();
  if (watched != (focused ? focused : &window_)) return false;
  const Control control = ControlOf(focused);
  if (event.type() == QEvent::KeyPress) return window_.form_.KeyDown(control, KeyInputOf(event));
  window_.form_.KeyUp(control, KeyInputOf(event));
  return false;
}

bool TForm1::View::FocusEvent(QObject *watched, QFocusEvent *event) {
  // The control takes or gives up the focus first (an edit box selects all on Tab), and
  // then the form hears of it.
  watched->event(event);
  const Control control = ControlOf(watched);
  if (event->gotFocus()) {
    window_.form_.FocusIn(control, FocusReasonOf(event->reason()));
  } else {
    window_.form_.Left(control);
  }
  return true;
}

std::string TForm1::View::Text(Control control) const {
  const QWidget *widget = Widget(control);
  if (const auto *label = qobject_cast<const QLabel *>(widget)) return label->text().toStdString();
  if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) return edit->text().toStdString();
  if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
    return memo->toPlainText().toStdString();
  return {};
}

void TForm1::View::SetText(Control control, const std::string &text) {
  QWidget *widget = Made(control);
  // clear() would not tell a screen reader of an emptied label, and an edit box would keep
  // the old text in its undo history, which then grows all lesson long.
  if (auto *label = qobject_cast<QLabel *>(widget)) label->setText(Q(text));
  if (auto *edit = qobject_cast<QLineEdit *>(widget)) edit->setText(Q(text));
  if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) memo->setPlainText(Q(text));
}

void TForm1::View::SetEnabled(Control control, bool enabled) {
  if (QWidget *widget = Widget(control)) widget->setEnabled(enabled);
}

void TForm1::View::SetVisible(Control control, bool visible) {
  // What is not made yet is not shown either.
  if (QWidget *widget = visible ? Made(control) : Widget(control)) widget->setVisible(visible);
}

void TForm1::View::SetFocus(Control control) {
  if (QWidget *widget = Widget(control)) widget->setFocus();
}

void TForm1::View::ClickButton(Control button) {
  if (auto *pushButton = qobject_cast<QPushButton *>(Widget(button))) pushButton->click();
}

void TForm1::View::ClearFocus(Control control) {
  QWidget *widget = Widget(control);
  if (widget && widget->hasFocus()) widget->clearFocus();
}

void TForm1::View::CaretToEnd(Control entry) {
  if (auto *edit = qobject_cast<EntryEdit *>(Widget(entry))) edit->CaretToEnd();
}

void TForm1::View::SetDescription(Control control, const std::string &text) {
  if (QWidget *widget = Made(control)) widget->setAccessibleDescription(Q(text));
}

void TForm1::View::Speak(const std::string &text) {
  window_.announcer->Speak(Q(text));
}

void TForm1::View::CallBackAfter(int milliseconds) {
  window_.announcer->CallBackAfter(milliseconds);
}

void TForm1::View::ShowMessage(std::string_view text) {
  ::ShowMessage(&window_, Q(text));
}

void TForm1::View::ShowError(std::string_view text) {
  ShowErrorBox(&window_, Q(text));
}

void TForm1::View::SetTitles(std::string_view applicationTitle, std::string_view caption) {
  QApplication::setApplicationName(Q(applicationTitle));
  window_.setWindowTitle(Q(caption));
}

void TForm1::View::Quit() {
  QCoreApplication::quit();
}

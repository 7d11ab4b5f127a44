// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "tform1.h"

class QFocusEvent;
class QKeyEvent;

// The window's controls as AnswerForm reads and writes them, and the one way in for the key
// and focus events of the controls and the window, reported to it.
class TForm1::View : public QObject, public vorlane::FormView {
 public:
  explicit View(TForm1 &window) : window_(window) {}

  vorlane::Control ControlOf(const QObject *widget) const;
  // Reports the control's keys and focus changes; the window's own, its keys while nothing
  // has the focus and the keyboard leaving it.
  void Watch(QWidget *control);

  std::string Text(vorlane::Control control) const override;
  void SetText(vorlane::Control control, const std::string &text) override;
  void SetEnabled(vorlane::Control control, bool enabled) override;
  void SetVisible(vorlane::Control control, bool visible) override;
  void SetFocus(vorlane::Control control) override;
  void ClickButton(vorlane::Control button) override;
  void ClearFocus(vorlane::Control control) override;
  void CaretToEnd(vorlane::Control entry) override;
  void SetDescription(vorlane::Control control, const std::string &text) override;
  void Speak(const std::string &text) override;
  // Orca speaks the window's announcement as it comes, before the focus moves that follow.
  bool SpokenAfterFocusMoves() const override { return false; }
  void CallBackAfter(int milliseconds) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void SetTitles(std::string_view applicationTitle, std::string_view caption) override;
  void Quit() override;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool KeyEvent(const QObject *watched, const QKeyEvent &event);
  bool FocusEvent(QObject *watched, QFocusEvent *event);
  QWidget *Widget(vorlane::Control control) const;
  // The instructions and their button, made on first use.
  QWidget *Made(vorlane::Control control);

  TForm1 &window_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "tform1.h"

class QKeyEvent;

// The window's controls as AnswerForm reads and writes them, and the Enter presses and
// releases that reach them, reported to it.
class TForm1::View : public QObject, public vorlane::FormView {
 public:
  explicit View(TForm1 &window) : window_(window) {}

  vorlane::Control ControlOf(const QObject *widget) const;
  // Reports the Enter presses and releases that reach the control.
  void WatchEnter(QWidget *control);
  static vorlane::Key KeyOf(const QKeyEvent &event);
  static bool Shifted(const QKeyEvent &event);

  std::string Text(vorlane::Control control) const override;
  void SetText(vorlane::Control control, const std::string &text) override;
  void SetEnabled(vorlane::Control control, bool enabled) override;
  void SetVisible(vorlane::Control control, bool visible) override;
  void SetFocus(vorlane::Control control) override;
  void ClickButton(vorlane::Control button) override;
  void ClearFocus(vorlane::Control control) override;
  void CaretToEnd(vorlane::Control entry) override;
  void SetDescription(vorlane::Control control, const std::string &text) override;
  void Announce(const std::string &text) override;
  void AnnounceNow(const std::string &text) override;
  bool AnnouncementPending() const override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void SetTitles(std::string_view applicationTitle, std::string_view caption) override;
  void Quit() override;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QWidget *Widget(vorlane::Control control) const;
  // The instructions and their button, made on first use.
  QWidget *Made(vorlane::Control control);

  TForm1 &window_;
};

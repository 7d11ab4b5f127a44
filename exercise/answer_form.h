// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Vorlane window's handlers, for any toolkit. A front end reports what the user does
// (a click, a control taking or losing the focus, a key going down or up, as the toolkit
// names them) to AnswerForm, which judges it by the input rules (form_input.h); the handler
// reads the controls through FormView, asks the core (Exercise, Score, ReadNumber, Judge and
// the texts) and writes the controls back through FormView.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "announcements.h"
#include "exercise.h"
#include "form_control.h"
#include "form_input.h"
#include "narration.h"
#include "score.h"

namespace vorlane {

// What the handlers need from a window. A view carries the toolkit's events in (as
// AnswerForm's events below) and carries out what the handlers ask of it.
class FormView {
 public:
  virtual ~FormView() = default;
  virtual std::string Text(Control control) const = 0;
  // The instructions' text and their button are made when first written or shown.
  virtual void SetText(Control control, const std::string &text) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual void SetVisible(Control control, bool visible) = 0;
  // Moves the focus; when the control takes it, the view reports AnswerForm::FocusIn.
  virtual void SetFocus(Control control) = 0;
  // Clicks the button as a click of the user's would; the view reports AnswerForm::Click.
  virtual void ClickButton(Control button) = 0;
  // Takes the focus from the control, if it has it, and gives it to nothing.
  virtual void ClearFocus(Control control) = 0;
  // Selects nothing and puts the caret after the entry's text.
  virtual void CaretToEnd(Control entry) = 0;
  // What a screen reader says of a control besides its name.
  virtual void SetDescription(Control control, const std::string &text) = 0;
  // Tells a screen reader the text now, without moving the focus, even when it is the same
  // as the last one. The form decides when: it keeps the messages that wait.
  virtual void Speak(const std::string &text) = 0;
  // Whether a screen reader hears what Speak tells only once it has read the focus moves of
  // the same moment, as a browser's live region is read. A miss's verdict is then told with
  // the focus's arrival instead, as the description of the entry it comes back to.
  virtual bool SpokenAfterFocusMoves() const = 0;
  // Calls AnswerForm::Settled once, after that many milliseconds; asked again before then,
  // the call moves to the new time.
  virtual void CallBackAfter(int milliseconds) = 0;
  // The modal boxes, centred, with one OK button: they return once closed, or the view
  // holds back every later change until then. The notice is captioned with the program's
  // file name; the error box, the platform's default one, with kApplicationTitle. The keys
  // that reach an open box are judged by BoxKeyDown.
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void ShowError(std::string_view text) = 0;
  virtual void SetTitles(std::string_view applicationTitle, std::string_view caption) = 0;
  virtual void Quit() = 0;
};

class AnswerForm : private ScoreView {
 public:
  // The separator comes from the user's regional settings; a test may fix the seed that
  // start-up would otherwise take from the clock.
  AnswerForm(FormView &view, std::string decimalSeparator,
             std::optional<std::uint32_t> fixedSeed = std::nullopt);

  // The control that has the focus as the window is first shown; the view gives it the
  // focus as the window's own, which is not entering it.
  static constexpr Control kFirstFocus = Control::eGuessX;

  // Events as a toolkit reports them. Each runs its handler and shows in the error box
  // whatever fails in it, so the program carries on.
  void FormCreate();
  void Click(Control control);
  // A control has taken the focus; only a user's or the program's move enters it.
  void FocusIn(Control control, FocusReason reason);
  // The focus has left the control, for another one or for none.
  void Left(Control control);
  // Every key going down in the window, with the control that has the focus (None when
  // nothing has it, MainMenu1 while the menu bar has it), reported once, before the toolkit
  // handles it. True when the form took the key and the toolkit must do nothing more with
  // it: Enter on a button is the form's, and clicks it once however long it is held, unless
  // a shift key is down; Alt with a menu entry's letter chooses the entry.
  bool KeyDown(Control focused, const KeyInput &key);
  // A key going up, as for KeyDown. Enter acts only when its press reached the window: not
  // the release of an Enter that closed a box, nor one pressed elsewhere.
  void KeyUp(Control focused, const KeyInput &key);
  // The window no longer gets the keys (a box or another program has them): a key now down
  // is released elsewhere.
  void KeyboardLost();
  // The moment that FormView::CallBackAfter waited for has passed.
  void Settled();
  // The menu entry that Alt with the key chooses, or None.
  static Control MenuEntryOf(const KeyInput &key);

  const Exercise &exercise() const { return exercise_; }
  const Score &score() const { return score_; }

 private:
  template <typename Handler>
  void Guard(const Handler &handler);
  void PrepareInstructions();
  void NewQuestion();
  void ShowAngles(Real BAC, Real ABD);
  void TypedWithoutFocus();
  void PrepareMissVerdict();

  void buNextClick();
  void buCheckAnsClick();
  void eGuessXKeyUp(Key key);
  void eGuessYKeyUp(Key key);
  void eGuessXEnter();
  void eGuessYEnter();
  void buCheckAnsEnter();
  void eDoneChange();
  void Help1Click();
  void buAboutOKClick();
  void Quit1Click();

  void WriteDone(const std::string &text) override;
  void WriteRight(const std::string &text) override;
  void ShowNotice(std::string_view text) override;

  FormView &view_;
  const std::string decimalSeparator_;
  const std::optional<std::uint32_t> fixedSeed_;
  Exercise exercise_;
  Score score_{*this};
  Announcements announcements_{view_};
  Narration narration_{view_, announcements_};
  bool checkEnabled_ = true;
  bool instructionsMade_ = false;
  bool enterDown_ = false;
};

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Vorlane window's handlers, for any toolkit. A front end reports what the user does
// (a click, a control taking or losing the focus, a key going down or up) to AnswerForm;
// the handler reads the controls through FormView, asks the core (Exercise, Score,
// ReadNumber, Judge and the texts) and writes the controls back through FormView.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exercise.h"
#include "score.h"

namespace vorlane {

enum class Control {
  None,
  lBAC,
  lABD,
  lFeedback,
  eDone,
  eRight,
  ePercentRt,
  buCheckAns,
  buNext,
  eGuessY,
  eGuessX,
  mAbout,
  buAboutOK,
  Quit1,
  Help1,
};

// Character: a key that types something other than blanks.
enum class Key { Other, Enter, Escape, Character };

// What the handlers need from a window.
class FormView {
 public:
  virtual ~FormView() = default;
  virtual std::string Text(Control control) const = 0;
  // The instructions' text and their button are made when first written or shown.
  virtual void SetText(Control control, const std::string &text) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual void SetVisible(Control control, bool visible) = 0;
  // Moves the focus; when the control takes it, the view reports AnswerForm::Entered.
  virtual void SetFocus(Control control) = 0;
  // Clicks the button as a click of the user's would; the view reports AnswerForm::Click.
  virtual void ClickButton(Control button) = 0;
  // Takes the focus from the control, if it has it, and gives it to nothing.
  virtual void ClearFocus(Control control) = 0;
  // Selects nothing and puts the caret after the entry's text.
  virtual void CaretToEnd(Control entry) = 0;
  // What a screen reader says of a control besides its name.
  virtual void SetDescription(Control control, const std::string &text) = 0;
  // Tells a screen reader, without moving the focus, once the focus moves of the same
  // moment have been told; messages of one moment are told together, in order.
  virtual void Announce(const std::string &text) = 0;
  // Tells it at once, with what is waiting, before anything the window does next.
  virtual void AnnounceNow(const std::string &text) = 0;
  virtual bool AnnouncementPending() const = 0;
  // The modal boxes, centred, with one OK button: they return once closed, or the view
  // holds back every later change until then. The notice is captioned with the program's
  // file name; the error box, the platform's default one, with kApplicationTitle.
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

  // Events as a toolkit reports them. Each runs its handler and shows in the error box
  // whatever fails in it, so the program carries on.
  void FormCreate();
  void Click(Control control);
  void Entered(Control control);
  // The focus has left the control, for another one or for none.
  void Left(Control control);
  // A key going down in the window, with the control that has the focus (None when nothing
  // has it). True when the form took the key, and the toolkit must do nothing more with
  // it: Enter on a button clicks it once however long it is held, unless a shift key is
  // down. Every Enter that reaches the window is to be reported, and a Character only when
  // nothing has the focus.
  bool KeyDown(Control focused, Key key, bool repeat, bool shifted);
  // A key going up, as for KeyDown. Enter acts only when its press reached the window: not
  // the release of an Enter that closed a box, nor one pressed elsewhere.
  void KeyUp(Control focused, Key key, bool repeat);
  // The window no longer gets the keys (a box or another program has them): a key now down
  // is released elsewhere.
  void KeyboardLost();
  // A key going down in an open box: true when it closes the box. A held key's repeats do
  // not, so the box is not closed before it is seen.
  static bool BoxKeyDown(Key key, bool repeat);

  const Exercise &exercise() const { return exercise_; }
  const Score &score() const { return score_; }

 private:
  template <typename Handler>
  void Guard(const Handler &handler);
  void PrepareInstructions();
  void NewQuestion();
  void ShowAngles(Real BAC, Real ABD);
  // What a screen reader says when X or Y takes the focus: the angles on the first landing
  // of each exercise, and the score if it has changed since it was last told.
  void DescribeExercise();
  std::string ScoreSentence() const;
  void ScoreTold();
  void TellExercise();
  void EntryLeft(Control entry);
  void TypedWithoutFocus();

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
  bool checkEnabled_ = true;
  bool instructionsMade_ = false;
  bool enterDown_ = false;
  bool anglesTold_ = false;
  std::string scoreTold_;
  std::string described_;
};

}  // namespace vorlane

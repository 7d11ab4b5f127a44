// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_form.h"

#include <exception>
#include <utility>

#include "form_design.h"
#include "form_texts.h"
#include "judge.h"
#include "number_text.h"

namespace vorlane {

namespace {

// The handled controls alone, not the whole design, so that the page's program carries only
// their part of it.
bool IsButton(Control control) {
  for (const HandledControl &handled : kHandledControls)
    if (handled.control == control) return handled.kind == ControlKind::Button;
  return false;
}

// 999 and 999 are greeted rather than judged.
bool Greeted(const std::optional<Real> &GuessX, const std::optional<Real> &GuessY) {
  return GuessX && GuessY && *GuessX == 999 && *GuessY == 999;
}

}  // namespace

AnswerForm::AnswerForm(FormView &view, std::string decimalSeparator,
                       std::optional<std::uint32_t> fixedSeed)
    : view_(view), decimalSeparator_(std::move(decimalSeparator)), fixedSeed_(fixedSeed) {}

template <typename Handler>
void AnswerForm::Guard(const Handler &handler) {
  try {
    handler();
  } catch (const std::exception &failure) {
    enterDown_ = false;  // the release of the key that got here goes to the box
    view_.ShowError(FailureText(failure));
  }
}

void AnswerForm::FormCreate() {
  Guard([this] {
    PrepareInstructions();
    view_.SetTitles(kApplicationTitle, kWindowCaption);
    if (fixedSeed_) {
      exercise_.Seed(*fixedSeed_);
    } else {
      exercise_.SeedFromClock();
    }
    exercise_.PlacePoints();
    score_.SetStarting();
    narration_.Start();
    NewQuestion();
    ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
  });
}

void AnswerForm::Click(Control control) {
  Guard([this, control] {
    switch (control) {
      case Control::buNext:
        buNextClick();
        break;
      case Control::buCheckAns:
        if (checkEnabled_) buCheckAnsClick();
        break;
      case Control::buAboutOK:
        buAboutOKClick();
        break;
      case Control::Help1:
        Help1Click();
        break;
      case Control::Quit1:
        Quit1Click();
        break;
      default:
        break;
    }
  });
}

void AnswerForm::FocusIn(Control control, FocusReason reason) {
  if (!EntersControl(reason)) return;
  Guard([this, control] {
    narration_.EntryEntered(control);
    if (control == Control::eGuessX) eGuessXEnter();
    if (control == Control::eGuessY) eGuessYEnter();
    if (control == Control::buCheckAns) buCheckAnsEnter();
  });
}

void AnswerForm::Left(Control control) {
  Guard([this, control] { narration_.EntryLeft(control); });
}

bool AnswerForm::KeyDown(Control focused, const KeyInput &input) {
  if (const Control entry = MenuEntryOf(input); entry != Control::None) {
    Click(entry);
    return true;
  }
  const Key key = KeyOf(input);
  if (key == Key::Character && focused == Control::None) {
    Guard([this] { TypedWithoutFocus(); });
    return false;
  }
  if (key != Key::Enter) return false;
  if (!input.repeat) enterDown_ = true;
  // The toolkit's own click of a button on Enter is never wanted: with a shift key down
  // Enter clicks nothing, and a repeat would press whatever the click focused next.
  if (!IsButton(focused)) return false;
  if (!input.repeat && !Shifted(input)) view_.ClickButton(focused);
  return true;
}

void AnswerForm::KeyUp(Control focused, const KeyInput &input) {
  const Key key = KeyOf(input);
  if (key != Key::Enter || input.repeat) return;
  if (!enterDown_) return;
  enterDown_ = false;
  Guard([this, focused, key] {
    if (focused == Control::eGuessX) eGuessXKeyUp(key);
    if (focused == Control::eGuessY) eGuessYKeyUp(key);
  });
}

void AnswerForm::KeyboardLost() {
  enterDown_ = false;
}

void AnswerForm::Settled() {
  announcements_.Settled();
}

Control AnswerForm::MenuEntryOf(const KeyInput &key) {
  const char letter = AltLetter(key);
  if (!letter) return Control::None;
  // Alt with the letter after '&' in an entry's caption chooses the entry.
  for (const HandledControl &entry : kHandledControls) {
    if (entry.kind != ControlKind::MenuEntry) continue;
    const std::string_view caption = entry.text;
    const auto mark = caption.find('&');
    if (mark == std::string_view::npos || mark + 1 == caption.size()) continue;
    const char marked = caption[mark + 1];
    if ((marked >= 'A' && marked <= 'Z' ? marked - 'A' + 'a' : marked) == letter)
      return entry.control;
  }
  return Control::None;
}

void AnswerForm::PrepareInstructions() {
  view_.SetVisible(Control::mAbout, false);
  view_.SetVisible(Control::buAboutOK, false);
}

void AnswerForm::NewQuestion() {
  score_.ScoreOnNewQuestion();
  checkEnabled_ = true;
  view_.SetEnabled(Control::buCheckAns, true);
  exercise_.CrossPoint = exercise_.PickCrossPoint();
  exercise_.ComputeAngles();
}

void AnswerForm::ShowAngles(Real BAC, Real ABD) {
  view_.SetText(Control::lBAC, AngleText("BAC", BAC, decimalSeparator_));
  view_.SetText(Control::lABD, AngleText("ABD", ABD, decimalSeparator_));
  narration_.NewExercise();
}

void AnswerForm::TypedWithoutFocus() {
  // Typing goes nowhere until Tab: a pupil who cannot see that is told where to go.
  if (!announcements_.Pending()) announcements_.Announce(std::string(kNoFocusText));
}

void AnswerForm::buNextClick() {
  view_.SetText(Control::eGuessX, "");
  view_.SetText(Control::eGuessY, "");
  NewQuestion();
  ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
  view_.SetText(Control::lFeedback, "");
  narration_.TellExercise();
  view_.SetFocus(Control::eGuessX);
}

void AnswerForm::buCheckAnsClick() {
  bool EntriesAreNumbers = true;
  std::optional<Real> GuessX, GuessY;
  Verdict verdict;
  // A miss moves the focus only once the verdict is out, so that a screen reader says the
  // verdict first and does not queue it behind the fields it passes through.
  Control focusNext = Control::None;

  const auto AnswerRight = [&] {
    checkEnabled_ = false;
    view_.SetEnabled(Control::buCheckAns, false);
    score_.ScoreOnRight();
    view_.SetText(Control::lFeedback, VerdictText(verdict, decimalSeparator_));
    view_.SetFocus(Control::buNext);
  };
  const auto AnswerWrong = [&] {
    score_.ScoreOnMiss();
    view_.SetText(Control::lFeedback, VerdictText(verdict, decimalSeparator_));
    focusNext = Control::eGuessX;
  };
  const auto Read = [&](Control entry, std::optional<Real> &into) {
    into = ReadNumber(view_.Text(entry), decimalSeparator_);
    if (!into) EntriesAreNumbers = false;
  };

  view_.SetFocus(Control::buNext);
  Read(Control::eGuessX, GuessX);
  Read(Control::eGuessY, GuessY);
  verdict = Judge(exercise_.CrossPoint, GuessX, GuessY);
  if (verdict.kind == Verdict::Kind::Right) {
    AnswerRight();
  } else if (verdict.kind == Verdict::Kind::Miss) {
    AnswerWrong();
  } else {
    view_.SetText(Control::lFeedback, VerdictText(verdict, decimalSeparator_));
  }
  if (EntriesAreNumbers && Greeted(GuessX, GuessY))
    view_.SetText(Control::lFeedback, std::string(kGreetingText));
  const std::string feedback = view_.Text(Control::lFeedback);
  if (checkEnabled_ && focusNext != Control::None && view_.SpokenAfterFocusMoves()) {
    // With X as the focus comes back to it: a screen reader reads that arrival whole, and
    // the release of Enter then moving the focus on to Y after it.
    narration_.TellOnLanding(focusNext, feedback);
  } else if (checkEnabled_) {
    announcements_.AnnounceNow(feedback);
  } else {
    // After the notice box, once the window is back: with the score, which has changed.
    announcements_.Announce(feedback + " " + narration_.ScoreSentence());
    narration_.ScoreTold();
  }
  if (focusNext != Control::None) view_.SetFocus(focusNext);
}

void AnswerForm::eGuessXKeyUp(Key key) {
  if (key == Key::Enter && !view_.Text(Control::eGuessX).empty()) view_.SetFocus(Control::eGuessY);
}

void AnswerForm::eGuessYKeyUp(Key key) {
  if (key == Key::Enter && checkEnabled_) view_.SetFocus(Control::buCheckAns);
}

void AnswerForm::eGuessXEnter() {
  view_.CaretToEnd(Control::eGuessX);
}

void AnswerForm::eGuessYEnter() {
  view_.CaretToEnd(Control::eGuessY);
}

void AnswerForm::buCheckAnsEnter() {
  view_.SetText(Control::lFeedback, "");
  if (view_.SpokenAfterFocusMoves()) PrepareMissVerdict();
}

// The feedback a check would write for a miss, from the entries as they are now.
void AnswerForm::PrepareMissVerdict() {
  if (!checkEnabled_) return;
  const std::optional<Real> GuessX = ReadNumber(view_.Text(Control::eGuessX), decimalSeparator_);
  const std::optional<Real> GuessY = ReadNumber(view_.Text(Control::eGuessY), decimalSeparator_);
  Verdict verdict;
  try {
    verdict = Judge(exercise_.CrossPoint, GuessX, GuessY);
  } catch (const std::exception &) {
    return;  // the check itself shows the failure
  }
  if (verdict.kind != Verdict::Kind::Miss) return;
  narration_.PrepareLanding(Control::eGuessX, Greeted(GuessX, GuessY)
                                                  ? std::string(kGreetingText)
                                                  : VerdictText(verdict, decimalSeparator_));
}

void AnswerForm::eDoneChange() {
  const auto percent = PercentRightText(view_.Text(Control::eDone), view_.Text(Control::eRight));
  if (percent) view_.SetText(Control::ePercentRt, *percent);
  narration_.DescribeExercise();
}

void AnswerForm::Help1Click() {
  const std::string instructions = InstructionsText();
  // Made on first use: nothing of them is seen before.
  if (!instructionsMade_) {
    view_.SetText(Control::mAbout, instructions);
    view_.SetDescription(Control::buAboutOK, instructions);
    instructionsMade_ = true;
  }
  view_.SetVisible(Control::mAbout, true);
  view_.SetVisible(Control::buAboutOK, true);
  // Read out each time, so that a second Help reads them again.
  announcements_.Announce(instructions);
}

void AnswerForm::buAboutOKClick() {
  // Hiding the focused button would hand the focus on; the window keeps it instead.
  view_.ClearFocus(Control::buAboutOK);
  view_.SetVisible(Control::mAbout, false);
  view_.SetVisible(Control::buAboutOK, false);
  // Nothing has the focus now, which a pupil who cannot see the window is not shown.
  announcements_.Announce(std::string(kInstructionsClosedText));
}

void AnswerForm::Quit1Click() {
  view_.Quit();
}

// The Done field runs its change handler only when its text changes.
void AnswerForm::WriteDone(const std::string &text) {
  if (view_.Text(Control::eDone) == text) return;
  view_.SetText(Control::eDone, text);
  eDoneChange();
}

void AnswerForm::WriteRight(const std::string &text) {
  view_.SetText(Control::eRight, text);
}

void AnswerForm::ShowNotice(std::string_view text) {
  enterDown_ = false;  // the release of the key that got here goes to the box
  view_.ShowMessage(text);
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_form.h"

#include <exception>

#include "form_texts.h"
#include "judge.h"
#include "number_text.h"

namespace vorlane {

namespace {

bool IsEntry(Control control) {
  return control == Control::eGuessX || control == Control::eGuessY;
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
    scoreTold_ = ScoreSentence();  // a score of nothing yet has nothing to tell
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

void AnswerForm::Entered(Control control) {
  Guard([this, control] {
    if (control == Control::eGuessX) eGuessXEnter();
    if (control == Control::eGuessY) eGuessYEnter();
    if (control == Control::buCheckAns) buCheckAnsEnter();
  });
}

void AnswerForm::Left(Control control) {
  Guard([this, control] { EntryLeft(control); });
}

bool AnswerForm::KeyDown(Control focused, Key key, bool repeat, bool shifted) {
  if (key == Key::Character && focused == Control::None) {
    Guard([this] { TypedWithoutFocus(); });
    return false;
  }
  if (key != Key::Enter) return false;
  if (!repeat) enterDown_ = true;
  const bool onButton =
      focused == Control::buCheckAns || focused == Control::buNext || focused == Control::buAboutOK;
  if (!onButton || shifted) return false;
  // A repeat would press whatever the click focused next.
  if (!repeat) view_.ClickButton(focused);
  return true;
}

void AnswerForm::KeyUp(Control focused, Key key, bool repeat) {
  if (key != Key::Enter || repeat) return;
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

bool AnswerForm::BoxKeyDown(Key key, bool repeat) {
  return !repeat && (key == Key::Enter || key == Key::Escape);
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
  anglesTold_ = false;
  DescribeExercise();
}

std::string AnswerForm::ScoreSentence() const {
  return "Done " + view_.Text(Control::eDone) + ", Right " + view_.Text(Control::eRight) +
         ", % Right " + view_.Text(Control::ePercentRt);
}

void AnswerForm::DescribeExercise() {
  std::string description;
  if (!anglesTold_)
    description = view_.Text(Control::lBAC) + ", " + view_.Text(Control::lABD) + ".";
  const std::string score = ScoreSentence();
  if (score != scoreTold_) description += (description.empty() ? "" : " ") + score;
  // A screen reader may speak a new description of the focused field at once.
  if (description == described_) return;
  described_ = description;
  view_.SetDescription(Control::eGuessX, description);
  view_.SetDescription(Control::eGuessY, description);
}

void AnswerForm::ScoreTold() {
  scoreTold_ = ScoreSentence();
  DescribeExercise();
}

void AnswerForm::TellExercise() {
  // Told as news rather than with X as it takes the focus: emptying X has moved its caret,
  // and a screen reader may take that for the focus arriving and say nothing of X.
  const std::string told = described_;
  anglesTold_ = true;
  ScoreTold();
  if (!told.empty()) view_.Announce(told);
}

void AnswerForm::EntryLeft(Control entry) {
  // The description was read on landing; moving between X and Y, or back after a miss,
  // it would be read again each time.
  if (!IsEntry(entry) || described_.empty()) return;
  anglesTold_ = true;
  ScoreTold();
}

void AnswerForm::TypedWithoutFocus() {
  // Typing goes nowhere until Tab: a pupil who cannot see that is told where to go.
  if (!view_.AnnouncementPending()) view_.Announce(std::string(kNoFocusText));
}

void AnswerForm::buNextClick() {
  view_.SetText(Control::eGuessX, "");
  view_.SetText(Control::eGuessY, "");
  NewQuestion();
  ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
  view_.SetText(Control::lFeedback, "");
  TellExercise();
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
  if (EntriesAreNumbers && *GuessX == 999 && *GuessY == 999)
    view_.SetText(Control::lFeedback, std::string(kGreetingText));
  const std::string feedback = view_.Text(Control::lFeedback);
  if (checkEnabled_) {
    view_.AnnounceNow(feedback);
  } else {
    // After the notice box, once the window is back: with the score, which has changed.
    view_.Announce(feedback + " " + ScoreSentence());
    ScoreTold();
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
}

void AnswerForm::eDoneChange() {
  const auto percent = PercentRightText(view_.Text(Control::eDone), view_.Text(Control::eRight));
  if (percent) view_.SetText(Control::ePercentRt, *percent);
  DescribeExercise();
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
  view_.Announce(instructions);
}

void AnswerForm::buAboutOKClick() {
  // Hiding the focused button would hand the focus on; the window keeps it instead.
  view_.ClearFocus(Control::buAboutOK);
  view_.SetVisible(Control::mAbout, false);
  view_.SetVisible(Control::buAboutOK, false);
  // Nothing has the focus now, which a pupil who cannot see the window is not shown.
  view_.Announce(std::string(kInstructionsClosedText));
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

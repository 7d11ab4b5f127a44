// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_form.h"

#include <exception>

#include "form_texts.h"
#include "number_text.h"

namespace vorlane {

AnswerForm::AnswerForm(FormView &view, std::string decimalSeparator,
                       std::optional<std::uint32_t> fixedSeed)
    : view_(view), decimalSeparator_(std::move(decimalSeparator)), fixedSeed_(fixedSeed) {}

template <typename Handler>
void AnswerForm::Guard(const Handler &handler) {
  try {
    handler();
  } catch (const std::exception &failure) {
    enterDown_ = false;  // the release of the key that got here goes to the box
    view_.ShowError(std::string(failure.what()) + ".");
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
    exercise_.PointA = {Real(0), Real(0)};
    exercise_.PointB = {Real(20), Real(0)};
    score_.SetStarting();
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

bool AnswerForm::KeyDown(Control focused, Key key, bool repeat, bool shifted) {
  if (key != Key::Enter) return false;
  if (!repeat) enterDown_ = true;
  const bool onButton =
      focused == Control::buCheckAns || focused == Control::buNext || focused == Control::buAboutOK;
  if (!onButton || shifted) return false;
  // A repeat would press whatever the click focused next.
  if (!repeat) Click(focused);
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
  DescribeExercise();
}

std::string AnswerForm::ScoreSentence() const {
  return "Done " + view_.Text(Control::eDone) + ", Right " + view_.Text(Control::eRight) +
         ", % Right " + view_.Text(Control::ePercentRt);
}

// X and Y are described by the exercise and the score, so that a screen reader says them
// with the entry.
void AnswerForm::DescribeExercise() {
  const std::string description =
      view_.Text(Control::lBAC) + ", " + view_.Text(Control::lABD) + ". " + ScoreSentence();
  view_.SetDescription(Control::eGuessX, description);
  view_.SetDescription(Control::eGuessY, description);
}

void AnswerForm::buNextClick() {
  view_.SetText(Control::eGuessX, "");
  view_.SetText(Control::eGuessY, "");
  NewQuestion();
  ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
  view_.SetText(Control::lFeedback, "");
  view_.SetFocus(Control::eGuessX);
}

void AnswerForm::buCheckAnsClick() {
  bool EntriesAreNumbers = true;
  Real GuessX, GuessY, Distance;

  const auto AnswerRight = [&] {
    checkEnabled_ = false;
    view_.SetEnabled(Control::buCheckAns, false);
    score_.ScoreOnRight();
    view_.SetText(Control::lFeedback, std::string(kHitText));
    view_.SetFocus(Control::buNext);
  };
  const auto AnswerWrong = [&] {
    score_.ScoreOnMiss();
    view_.SetText(Control::lFeedback, MissText(DistanceText(Distance, decimalSeparator_)));
    view_.SetFocus(Control::eGuessX);
  };
  const auto Read = [&](Control entry, Real &into) {
    const auto value = ReadNumber(view_.Text(entry), decimalSeparator_);
    if (value) {
      into = *value;
    } else {
      EntriesAreNumbers = false;
    }
  };

  view_.SetFocus(Control::buNext);
  Read(Control::eGuessX, GuessX);
  Read(Control::eGuessY, GuessY);
  if (EntriesAreNumbers) {
    Distance = exercise_.Distance(GuessX, GuessY);
    if (Distance == 0) {
      AnswerRight();
    } else {
      AnswerWrong();
    }
  } else {
    view_.SetText(Control::lFeedback, std::string(kNotANumberText));
  }
  if (EntriesAreNumbers && GuessX == 999 && GuessY == 999) {
    view_.SetText(Control::lFeedback, std::string(kGreetingText));
  }
  const std::string verdict = view_.Text(Control::lFeedback);
  view_.Announce(checkEnabled_ ? verdict : verdict + " " + ScoreSentence());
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
  view_.SetVisible(Control::mAbout, false);
  view_.SetVisible(Control::buAboutOK, false);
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

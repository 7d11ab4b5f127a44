// SPDX-License-Identifier: GPL-3.0-or-later
#include "narration.h"

#include "announcements.h"
#include "answer_form.h"

namespace vorlane {

void Narration::Start() {
  scoreTold_ = ScoreSentence();
}

void Narration::NewExercise() {
  anglesTold_ = false;
  WithdrawVerdict();
}

std::string Narration::ScoreSentence() const {
  return "Done " + view_.Text(Control::eDone) + ", Right " + view_.Text(Control::eRight) +
         ", % Right " + view_.Text(Control::ePercentRt);
}

void Narration::DescribeExercise() {
  std::string description;
  if (!anglesTold_)
    description = view_.Text(Control::lBAC) + ", " + view_.Text(Control::lABD) + ".";
  const std::string score = ScoreSentence();
  if (score != scoreTold_) description += (description.empty() ? "" : " ") + score;
  described_ = description;
  Describe(Control::eGuessX);
  Describe(Control::eGuessY);
}

void Narration::Describe(Control entry) {
  std::string description = described_;
  if (entry == landing_) description = verdict_ + (description.empty() ? "" : " ") + description;
  std::string &given = entry == Control::eGuessX ? givenX_ : givenY_;
  // A screen reader may speak a new description of the focused field at once.
  if (description == given) return;
  given = description;
  view_.SetDescription(entry, description);
}

void Narration::ScoreTold() {
  scoreTold_ = ScoreSentence();
  DescribeExercise();
}

void Narration::TellExercise() {
  // Told as news rather than with X as it takes the focus: emptying X has moved its caret,
  // and a screen reader may take that for the focus arriving and say nothing of X.
  const std::string told = described_;
  anglesTold_ = true;
  ScoreTold();
  if (!told.empty()) announcements_.Announce(told);
}

void Narration::EntryLeft(Control entry) {
  // The description was read on landing; moving between X and Y, or back after a miss,
  // it would be read again each time.
  if ((entry != Control::eGuessX && entry != Control::eGuessY) || described_.empty()) return;
  anglesTold_ = true;
  ScoreTold();
}

void Narration::TellOnLanding(Control entry, const std::string &verdict) {
  SetVerdict(entry, verdict, Landing::Told);
}

void Narration::PrepareLanding(Control entry, const std::string &verdict) {
  SetVerdict(entry, verdict, Landing::Prepared);
}

void Narration::EntryEntered(Control entry) {
  if (entry != Control::eGuessX && entry != Control::eGuessY) return;
  switch (landingState_) {
    case Landing::Prepared:
      WithdrawVerdict();
      break;
    case Landing::Told:
      if (entry == landing_) landingState_ = Landing::Heard;
      break;
    case Landing::Heard:
      // Gone as the focus comes, and not as it leaves: a screen reader may not yet have read
      // the landing when a quick release of Enter moves the focus on.
      if (entry == landing_) WithdrawVerdict();
      break;
    case Landing::None:
      break;
  }
}

void Narration::SetVerdict(Control entry, const std::string &verdict, Landing state) {
  landing_ = entry;
  verdict_ = verdict;
  landingState_ = state;
  DescribeExercise();
}

void Narration::WithdrawVerdict() {
  landing_ = Control::None;
  verdict_.clear();
  landingState_ = Landing::None;
  DescribeExercise();
}

}  // namespace vorlane

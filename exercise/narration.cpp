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
  DescribeExercise();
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
  // A screen reader may speak a new description of the focused field at once.
  if (description == described_) return;
  described_ = description;
  view_.SetDescription(Control::eGuessX, description);
  view_.SetDescription(Control::eGuessY, description);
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

}  // namespace vorlane

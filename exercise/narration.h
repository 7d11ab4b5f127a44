// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "form_control.h"

namespace vorlane {

class Announcements;
class FormView;

// What a screen reader is told of the exercise: when X or Y takes the focus, the angles on
// the first landing of each exercise, the score if it has changed since it was last told,
// and a verdict that is to be told with the focus's arrival; a new exercise as news.
class Narration {
 public:
  Narration(FormView &view, Announcements &announcements)
      : view_(view), announcements_(announcements) {}

  // A score of nothing yet has nothing to tell.
  void Start();
  // New angles are shown: they are to be told.
  void NewExercise();
  // The texts told have changed, the score or the angles.
  void DescribeExercise();
  std::string ScoreSentence() const;
  // The score has been told, with the verdict.
  void ScoreTold();
  void TellExercise();
  void EntryLeft(Control entry);
  // The verdict is told as the focus next lands in the entry, once: it leaves the entry's
  // description as the focus comes to it again.
  void TellOnLanding(Control entry, const std::string &verdict);
  // The verdict that a check would give, put in the entry's description before the check, so
  // that the check does not change the description as the focus comes: a screen reader
  // would then read it once with the focus and once more as a change of the focused field.
  // It goes again if X or Y is entered without a check.
  void PrepareLanding(Control entry, const std::string &verdict);
  // X or Y takes the focus (the user's or the program's move).
  void EntryEntered(Control entry);

 private:
  enum class Landing { None, Prepared, Told, Heard };
  void Describe(Control entry);
  void SetVerdict(Control entry, const std::string &verdict, Landing state);
  void WithdrawVerdict();

  FormView &view_;
  Announcements &announcements_;
  bool anglesTold_ = false;
  std::string scoreTold_;
  // What both entries tell, and what each was last given.
  std::string described_;
  std::string givenX_;
  std::string givenY_;
  Control landing_ = Control::None;
  std::string verdict_;
  Landing landingState_ = Landing::None;
};

}  // namespace vorlane

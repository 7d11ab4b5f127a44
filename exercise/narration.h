// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vorlane {

class Announcements;
class FormView;
enum class Control;

// What a screen reader is told of the exercise: when X or Y takes the focus, the angles on
// the first landing of each exercise, and the score if it has changed since it was last
// told; a new exercise as news.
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

 private:
  FormView &view_;
  Announcements &announcements_;
  bool anglesTold_ = false;
  std::string scoreTold_;
  std::string described_;
};

}  // namespace vorlane

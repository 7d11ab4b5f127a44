// SPDX-License-Identifier: GPL-3.0-or-later
#include "count_words.h"

namespace vorlane::sheets {

using catalogue::Say;
using catalogue::SayN;

catalogue::Message PupilsCount(int pupils) {
  // TRANSLATORS: the class's size, on the key's line about its set, the report's and the
  // marking window's.
  return SayN(pupils, "%1 pupil", "%1 pupils", pupils);
}

catalogue::Message ExercisesCount(int exercises) {
  // TRANSLATORS: how many exercises each pupil's sheet has, beside the class's size.
  return SayN(exercises, "%1 exercise a sheet", "%1 exercises a sheet", exercises);
}

catalogue::Message RightCount(int right) {
  // TRANSLATORS: how many answers are right, before how many were done ("6 right of 14
  // done", "3 right, 5 done"): the answers, or the exercises, that a pupil got right.
  return SayN(right, "%1 right", "%1 right", right);
}

catalogue::Message DoneCount(int done) {
  // TRANSLATORS: how many answers, or exercises, a pupil has done, after how many are right.
  return SayN(done, "%1 done", "%1 done", done);
}

catalogue::Message RightOfDone(int right, int done) {
  return OfDone(RightCount(right), done);
}

catalogue::Message OfDone(catalogue::Message right, int done) {
  // TRANSLATORS: how many are right (%1, "6 right") of how many were done (%2, "14 done").
  return Say("%1 of %2", std::move(right), DoneCount(done));
}

catalogue::Message ReportSum(int sheets, int right, int done) {
  // TRANSLATORS: after the report's set line: how many rows of the answers file were
  // marked, "4 sheets marked", then how many answers were right of how many done.
  const catalogue::Message marked = SayN(sheets, "%1 sheet marked", "%1 sheets marked", sheets);
  // TRANSLATORS: how many of the class's answers are right, before how many were done.
  const catalogue::Message answers = SayN(right, "%1 answer right", "%1 answers right", right);
  return Say("%1: %2.", marked, OfDone(answers, done));
}

catalogue::Message AboutTheSetLine(const std::string &code, int pupils, int exercises) {
  // TRANSLATORS: a set's line: %1 is "Set code …", %2 the pupils, %3 the exercises a sheet.
  return Say("%1, %2, %3.", Say("Set code %1", code), PupilsCount(pupils),
             ExercisesCount(exercises));
}

}  // namespace vorlane::sheets

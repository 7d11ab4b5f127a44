// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "message.h"

namespace vorlane::sheets {

// The counts a teacher reads on the key, the report and the marking window, each a text
// with a count, so that its noun agrees with it in every language ("1 pupil", "2 pupils").
catalogue::Message PupilsCount(int pupils);
catalogue::Message ExercisesCount(int exercises);
catalogue::Message RightCount(int right);
catalogue::Message DoneCount(int done);

// "6 right of 14 done", and the same with its own words for the right ones, "6 answers
// right of 14 done".
catalogue::Message RightOfDone(int right, int done);
catalogue::Message OfDone(catalogue::Message right, int done);

// Under the report's title, after the set's line: "4 sheets marked: 6 answers right of 14
// done."
catalogue::Message ReportSum(int sheets, int right, int done);

// "Set code EZN2-NSKA, 30 pupils, 5 exercises a sheet."
catalogue::Message AboutTheSetLine(const std::string &code, int pupils, int exercises);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "marking.h"

namespace vorlane::sheets {

// A sheet's right answers as a whole percentage of its exercises, halves rounded up: the
// score a teacher writes in the sheet's box, "__ / K", as a percentage.
int PercentRight(int right, int exercises);
// Fewer than half of the sheet's exercises right.
bool UnderHalfRight(int right, int exercises);
// Nothing typed for any exercise: the sheet did not come back, or came back empty.
bool HasNoAnswers(const MarkedSheet &sheet);

// sheet,name,right,done,percent: one row per sheet marked, by sheet number, after a UTF-8
// byte-order mark so that a spreadsheet reads the names rightly; the percent is empty for
// a sheet with no answers, so that an average leaves it out.
std::string MarkbookCsv(const ClassMarks &marks, char delimiter);

}  // namespace vorlane::sheets

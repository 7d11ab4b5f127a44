// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_set.h"
#include "message.h"
#include "page_drawing.h"

namespace vorlane::sheets {

// The teacher's table of every sheet's crossing points and angles, page by page.
void LayOutAnswerKey(const ClassSet &set, const PageSink &sink);

// The key's line about its set, "Set code EZN2-NSKA: 30 pupils, 5 exercises a sheet, A4 paper".
catalogue::Message KeySetLine(const SetOptions &options);

// How many pages the key takes for a set.
int AnswerKeyPages(const ClassSet &set);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_set.h"
#include "page_drawing.h"

namespace vorlane::sheets {

// The teacher's table of every sheet's crossing points and angles, page by page.
void LayOutAnswerKey(const ClassSet &set, const PageSink &sink);

// How many pages the key takes for a set.
int AnswerKeyPages(const ClassSet &set);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_set.h"
#include "page_drawing.h"

namespace vorlane::sheets {

// The pupils' pages in order, each with the squared paper, A and B, the check bars, the
// fields and its exercises: one per pupil, or with one exercise a page, one per exercise.
void LayOutPupilPages(const ClassSet &set, const PageSink &sink);

int PupilPages(const ClassSet &set);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "class_set.h"
#include "marking.h"
#include "report_layout.h"

class QPagedPaintDevice;

namespace vorlane::sheets {

// The class report: each pupil's right and done, the class's right per exercise, a chart
// of the slips and one of how far the misses lay, then a table per pupil. Portrait, on
// the set's paper.
void PaintClassReport(QPagedPaintDevice &device, const ClassSet &set, const ClassMarks &marks,
                      std::string_view separator);

}  // namespace vorlane::sheets

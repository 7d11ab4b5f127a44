// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "class_set.h"
#include "marking.h"
#include "page_drawing.h"

namespace vorlane::sheets {

// The class report, page by page: the pupils by sheet and by score, with who is under half
// right, the sheets with no answers, the class's right per exercise, a chart of the slips
// and one of how far the misses lay, who made each slip, a table per pupil, and a feedback
// slip per pupil to cut out. Portrait, on the set's paper.
void LayOutClassReport(const ClassSet &set, const ClassMarks &marks, std::string_view separator,
                       const PageSink &sink);

// The slips the chart counts: not `right`, and not the other scale's, which cannot happen
// on this grid (docs/marking.md).
inline constexpr Slip kChartedSlips[] = {Slip::AnglesSwapped, Slip::XYSwapped,  Slip::Close,
                                         Slip::Off,           Slip::NotANumber, Slip::Unanswered};

// The bands of the misses' chart, in centimetres: up to 1, 1 to 2, … and over 10.
inline constexpr double kMissBandEdges[] = {1, 2, 3, 5, 10};
std::array<int, std::size(kMissBandEdges) + 1> MissBands(const ClassMarks &marks);

}  // namespace vorlane::sheets

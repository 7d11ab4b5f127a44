// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "class_set.h"

namespace vorlane::sheets {

struct PageSize {
  double widthMm;
  double heightMm;
};

// The paper itself, with no margins: landscape for the sheets and the key, so that one
// centimetre on the grid is one centimetre on the sheet, and portrait for the report.
PageSize SheetPageSize(Paper paper);
PageSize ReportPageSize(Paper paper);

// The sheets' and the key's margin, in millimetres.
inline constexpr double kPageMargin = 7;
// Pure grey, light enough that pencil stands out, and printed with black ink alone.
inline constexpr std::uint8_t kGridGrey = 0xAA;

// The pupils' pages of one sheet: one, or with one exercise a page, one per exercise.
int PagesPerSheet(const SetOptions &options);

}  // namespace vorlane::sheets

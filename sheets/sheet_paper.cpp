// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_paper.h"

namespace vorlane::sheets {

PageSize SheetPageSize(Paper paper) {
  const PageSize portrait = ReportPageSize(paper);
  // Turns the portrait size on its side, in millimetres: A4 becomes 297 by 210 and Letter 279.4 by
  // 215.9.
  return {portrait.heightMm, portrait.widthMm};
}

PageSize ReportPageSize(Paper paper) {
  return paper == Paper::Letter ? PageSize{215.9, 279.4} : PageSize{210, 297};
}

int PagesPerSheet(const SetOptions &options) {
  return options.layout == Layout::OnePerPage ? options.exercises : 1;
}

}  // namespace vorlane::sheets

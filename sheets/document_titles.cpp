// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_titles.h"

namespace vorlane::sheets {

std::string SheetsTitleText(const SetOptions &options) {
  return "Vorlane class sheets, set code " + SetCodeText(options);
}

std::string KeyTitleText(const SetOptions &options) {
  return "Vorlane teacher's key, set code " + SetCodeText(options);
}

}  // namespace vorlane::sheets

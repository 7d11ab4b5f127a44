// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_titles.h"

#include "message.h"

namespace vorlane::sheets {

using catalogue::Say;

std::string SheetsTitleText(const SetOptions &options) {
  // TRANSLATORS: the documents' titles, which a PDF reader and the printer's queue show;
  // Vorlane is the program's name, %1 the set's code.
  return catalogue::Worded(Say("Vorlane class sheets, set code %1", SetCodeText(options)),
                           options.language);
}

std::string KeyTitleText(const SetOptions &options) {
  return catalogue::Worded(Say("Vorlane teacher's key, set code %1", SetCodeText(options)),
                           options.language);
}

std::string ReportTitleText(const SetOptions &options) {
  return catalogue::Worded(Say("Vorlane class report, set code %1", SetCodeText(options)),
                           options.language);
}

}  // namespace vorlane::sheets

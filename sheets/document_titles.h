// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "class_set.h"

namespace vorlane::sheets {

// The documents' titles, for the PDFs' properties and the printer's queue.
std::string SheetsTitleText(const SetOptions &options);
std::string KeyTitleText(const SetOptions &options);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "message.h"

namespace vorlane::sheets {

// The language of the teacher's page, as it chose it from the browser's languages.
const std::string &PageLanguage();
// A message of the module in the page's language.
std::string PageText(const catalogue::Message &message);

}  // namespace vorlane::sheets

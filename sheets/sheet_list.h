// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "message.h"

namespace vorlane::sheets {

using catalogue::Message;

// The sheets to print again, as "3,7-9" names them, in order and each once; or a message
// that names the option at fault. `pupils` is the number of sheets in the set.
std::variant<std::vector<int>, catalogue::Message> ReadSheetList(const std::string &text,
                                                                 int pupils);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace vorlane::sheets {

// The sheets to print again, as "3,7-9" names them, in order and each once; or a message
// that names the option at fault. `pupils` is the number of sheets in the set.
std::variant<std::vector<int>, std::string> ReadSheetList(const std::string &text, int pupils);

}  // namespace vorlane::sheets

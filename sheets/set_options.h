// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "class_set.h"

namespace vorlane::sheets {

// The options as a user typed them, each absent when not given (a blank seed field too).
struct TypedOptions {
  std::optional<std::string> pupils;
  std::optional<std::string> exercises;
  std::optional<std::string> paper;
  std::optional<std::string> seed;
};

// The options to make a set from, or a message that names the option at fault. A
// missing seed is taken from `clockSeed`, a missing paper from `localPaper`.
std::variant<SetOptions, std::string> ReadSetOptions(const TypedOptions &typed, Paper localPaper,
                                                     std::uint32_t clockSeed);

}  // namespace vorlane::sheets

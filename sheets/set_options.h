// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "class_set.h"
#include "message.h"

namespace vorlane::sheets {

using catalogue::Message;

// The options as a user typed them, each absent when not given (a blank code field too).
// `seed` is the older way of giving a set; a code or a seed alone can go in `code`.
struct TypedOptions {
  std::optional<std::string> pupils;
  std::optional<std::string> exercises;
  std::optional<std::string> paper;
  std::optional<std::string> seed;
  std::optional<std::string> code = std::nullopt;
  std::optional<std::string> layout = std::nullopt;
  std::optional<std::string> language = std::nullopt;  // "de", in any case
};

// What the messages give as an example of a set code.
inline constexpr const char *kExampleCode = "EZN2-NSKA";

// The option that a refusal of ReadSetOptions or ReadSheetList names ("--pupils"), so that a
// form can mark its field whatever the language; empty for any other message.
std::string FaultedOption(const Message &refusal);

// The options to make a set from, or a message that names the option at fault. A set
// code gives the pupils and exercises too, which may then only be repeated. Without a
// code or seed one is made from `clockSeed`; a missing paper is taken from `localPaper`;
// a language must be one the catalogue has, and without one the set is in English.
std::variant<SetOptions, Message> ReadSetOptions(const TypedOptions &typed, Paper localPaper,
                                                 std::uint32_t clockSeed);

}  // namespace vorlane::sheets

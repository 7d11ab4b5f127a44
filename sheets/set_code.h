// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vorlane::sheets {

// What a set code carries: all that is needed to make a set's exercises, and so its key,
// again. Paper and layout change where things stand on the page, not the answers.
struct SetCode {
  std::uint32_t seed = 0;
  int pupils = 1;
  int exercises = 5;

  friend bool operator==(const SetCode &, const SetCode &) = default;
};

// Seeds below this fit in a code; the program draws its own seeds from this range.
inline constexpr std::uint32_t kCodeSeeds = 1u << 18;

// "K7Q2-M9TB": a letter, then seven letters or digits, the last two of them in effect a
// check on the rest, so that a mistyped character or two swapped neighbours are caught.
// The seed must be below kCodeSeeds and the counts within the program's limits.
std::string EncodeSetCode(const SetCode &code);

enum class CodeFault {
  NotACode,  // not shaped as a code at all
  Mistyped,  // shaped as one, but its check does not hold
};

// Reads a code as a person types it: in either case, with or without the dash or spaces,
// O for 0 and I or L for 1.
std::variant<SetCode, CodeFault> DecodeSetCode(std::string_view text);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "extended.h"

namespace vorlane::fuzz {

using vorlane::Extended;

// The decimal separators that users' settings give, each tried in turn.
inline constexpr std::string_view kSeparators[] = {".", ",", "\u066b"};

// Texts such as a pupil, a keyboard or a hostile tester could put into an entry: mostly
// near-numbers, with blanks, signs, long digit runs, every separator, exponents near the
// limits, tabs, no-break spaces, letters, characters of several bytes, and lengths around
// the 63-character cut. Always valid UTF-8, as an entry's text is.
class TextGenerator {
 public:
  explicit TextGenerator(std::uint64_t seed) : random_(seed) {}
  std::string Next(std::string_view separator);
  // A value that a 6-byte real holds, from all over its range and near the display's ties.
  Extended NextStoredValue();

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool OneIn(int n) { return Below(n) == 0; }
  std::uint64_t Bits() { return random_(); }

 private:
  std::string Digits(int count);
  std::string Exponent();
  std::string Noise();

  std::mt19937_64 random_;
};

}  // namespace vorlane::fuzz

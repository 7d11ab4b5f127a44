// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extended.h"

// One generated case with the reference's answers, and its check against the core. Cases
// can be written to a file, one a line, and checked later where the reference cannot run
// (under WebAssembly there is no MPFR).
namespace vorlane::fuzz {

// Exact text of a value: ±0xODDSIGNIFICANDp±EXPONENT, 0 or -0, inf, -inf or nan.
std::string ExactText(const Extended &value);

enum class Operation { kAdd, kSubtract, kMultiply, kDivide, kSqrt, kAtan, kDecimal };

struct FuzzCase {
  enum class Kind : char { kReading = 'R', kDisplay = 'D', kArithmetic = 'A' };
  Kind kind = Kind::kReading;
  int separator = 0;  // index into kSeparators
  std::string text;   // reading: what was typed; decimal: the digits
  Extended::Parts a, b;
  Operation operation = Operation::kAdd;
  int exponent = 0;  // decimal: the power of ten
  // Reading: ExactText of the stored value (a zero as "0") or "not a number", then the
  // displays with 0, 1 and 2 decimals when it is a number. Display: the three displays.
  // Arithmetic: every result allowed.
  std::vector<std::string> expected;
};

// What the core gets wrong in the case, or nothing.
std::optional<std::string> Check(const FuzzCase &c);

std::string ToLine(const FuzzCase &c);
std::optional<FuzzCase> FromLine(const std::string &line);

}  // namespace vorlane::fuzz

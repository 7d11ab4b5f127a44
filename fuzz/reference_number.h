// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

// A second, independent account of how the program reads and writes numbers, on GNU MPFR
// and GMP: exact where the core relies on the C++ library's conversions. It exists only
// to be compared with the core.
namespace vorlane::reference {

// A value that a 6-byte real holds exactly: (negative ? -1 : 1) × significand × 2^exponent,
// the significand below 2^40.
struct StoredValue {
  bool negative = false;
  mpz_class significand;
  long exponent = 0;

  long double ToLongDouble() const;
  static StoredValue FromLongDouble(long double value);
};

// The typed text as a stored value, or nothing when it is not a number.
std::optional<StoredValue> ReadNumber(std::string_view text, std::string_view separator);

// The fixed-point display with `decimals` decimals.
std::string FixedText(const StoredValue &value, int decimals, std::string_view separator);

}  // namespace vorlane::reference

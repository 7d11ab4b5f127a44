// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gmpxx.h>

#include <cstdint>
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

  // The same value from a significand of up to 64 bits, and its exact hexadecimal text
  // (±0xSIGNIFICANDp±EXPONENT with an odd significand; zero is 0 or -0).
  static StoredValue FromParts(bool negative, std::uint64_t significand, long exponent);
  std::string Hex() const;
};

// The typed text as a stored value, or nothing when it is not a number.
std::optional<StoredValue> ReadNumber(std::string_view text, std::string_view separator);

// The fixed-point display with `decimals` decimals.
std::string FixedText(const StoredValue &value, int decimals, std::string_view separator);

}  // namespace vorlane::reference

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <stdexcept>

namespace vorlane {

// Raised when a value is too large to be stored as a Real.
class FloatingPointOverflow : public std::runtime_error {
 public:
  FloatingPointOverflow() : std::runtime_error("Floating point overflow") {}
};

// The program's real number: every stored value is one that a 6-byte real can hold
// (a 40-bit significand, magnitudes from 2^-128 up to just under 2^127). Arithmetic
// happens on the long double it converts to; only storing rounds.
class Real {
 public:
  constexpr Real() = default;
  // Rounds to the nearest 40-bit significand, ties away from zero; a magnitude below
  // 2^-128 stores 0. Throws FloatingPointOverflow at 2^127 or more after rounding.
  explicit Real(long double value);

  // The same rounding, with "too large" as no value instead of an exception.
  static std::optional<Real> TryFrom(long double value);

  constexpr operator long double() const { return value_; }

 private:
  struct Exact {};
  constexpr Real(Exact, long double value) : value_(value) {}

  long double value_ = 0.0L;
};

struct TXYPoint {
  Real X;
  Real Y;
};

}  // namespace vorlane

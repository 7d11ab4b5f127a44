// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <stdexcept>

#include "extended.h"

namespace vorlane {

// Raised when a value is too large to be stored as a Real.
class FloatingPointOverflow : public std::runtime_error {
 public:
  FloatingPointOverflow() : std::runtime_error("Floating point overflow") {}
};

// The program's real number: every stored value is one that a 6-byte real can hold
// (a 40-bit significand, magnitudes from 2^-128 up to just under 2^127). Arithmetic
// happens on the Extended it converts to; only storing rounds.
class Real {
 public:
  Real() = default;
  // Rounds to the nearest 40-bit significand, ties away from zero; a magnitude below
  // 2^-128 stores 0. Throws FloatingPointOverflow at 2^127 or more after rounding.
  explicit Real(const Extended &value);

  // The same rounding, with "too large" as no value instead of an exception.
  static std::optional<Real> TryFrom(const Extended &value);

  operator Extended() const { return value_; }
  // The nearest double, for drawing and measuring on the screen.
  explicit operator double() const { return static_cast<double>(value_); }
  // Towards zero, as a cast is; only for values that an int holds.
  explicit operator int() const { return static_cast<int>(static_cast<double>(value_)); }

 private:
  struct Exact {};
  Real(Exact, const Extended &value) : value_(value) {}

  Extended value_;
};

struct TXYPoint {
  Real X;
  Real Y;
};

}  // namespace vorlane

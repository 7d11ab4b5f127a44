// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace vorlane {

// Extended precision: the arithmetic of the x87 double-extended format, the same on every
// processor and compiler. A 64-bit significand, magnitudes up to just under 2^16384, the
// subnormals down to 2^-16445, and every +, -, *, / and square root rounded once to
// nearest with ties to even. Values beyond the range are infinite.
class Extended {
 public:
  Extended() = default;
  // Both are exact: every int and every double is an extended value.
  Extended(int value);
  Extended(double value);

  // The nearest extended value to digits × 10^exponent, ties to even; `digits` holds only
  // decimal digits (none is zero).
  static Extended FromDecimal(std::string_view digits, int exponent);
  // The nearest extended value to ±significand × 2^exponent, ties to even.
  static Extended FromParts(bool negative, std::uint64_t significand, int exponent);

  // |value| = Significand × 2^Exponent, the significand's top bit set unless subnormal.
  struct Parts {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
  };
  // Only for finite values; zero has a zero significand.
  Parts Decompose() const;

  bool IsFinite() const;
  bool SignBit() const;
  // The nearest double, for drawing and measuring on the screen.
  explicit operator double() const;

  friend Extended operator+(const Extended &a, const Extended &b);
  friend Extended operator-(const Extended &a, const Extended &b);
  friend Extended operator*(const Extended &a, const Extended &b);
  friend Extended operator/(const Extended &a, const Extended &b);
  friend Extended Sqrt(const Extended &x);
  // Worked out to 192 bits after the point and rounded once: the nearest value, unless the
  // exact one lies within about 2^-180 of a tie.
  friend Extended Atan(const Extended &x);
  friend Extended Abs(const Extended &x);
  Extended operator-() const;

  friend bool operator==(const Extended &a, const Extended &b);
  friend std::partial_ordering operator<=>(const Extended &a, const Extended &b);

 private:
  // The operations' own code in extended.cpp, which alone sees how they are worked out.
  friend struct ExtendedBits;

  // The x87 format's layout: the significand with its leading bit explicit, and the sign
  // (bit 15) with the biased exponent (bits 0 to 14).
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

// The comparisons are free functions rather than hidden friends so that a Real, which
// converts to an Extended, compares with an int or another Real.
bool operator==(const Extended &a, const Extended &b);
std::partial_ordering operator<=>(const Extended &a, const Extended &b);
Extended operator+(const Extended &a, const Extended &b);
Extended operator-(const Extended &a, const Extended &b);
Extended operator*(const Extended &a, const Extended &b);
Extended operator/(const Extended &a, const Extended &b);
Extended Sqrt(const Extended &x);
Extended Atan(const Extended &x);
Extended Abs(const Extended &x);

namespace literals {
// 0.15_ext is the extended value nearest 0.15, as a literal of the x87's long double is.
Extended operator""_ext(const char *text);
}  // namespace literals

}  // namespace vorlane

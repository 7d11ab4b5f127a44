// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vorlane {

namespace {

namespace mp = boost::multiprecision;

constexpr int kSignificandBits = 64;
// The format's smallest normal magnitude is 2^kMinNormal, its smallest subnormal
// 2^kMinSubnormal, and every finite magnitude lies below 2^kTooLarge.
constexpr int kMinNormal = -16382;
constexpr int kMinSubnormal = kMinNormal - (kSignificandBits - 1);
constexpr int kTooLarge = 16384;
// Where digits × 10^exponent lies in [10^(m-1), 10^m) with m beyond these, it is surely
// infinite or rounds to 0; inside them the exact value is worked out.
constexpr int kDecimalTooLarge = 4933;
constexpr int kDecimalTooSmall = -4952;
// Bits a quotient is worked out to before its one rounding: two beyond the significand,
// and the remainder decides the rest.
constexpr int kQuotientBits = kSignificandBits + 2;

using Wide = mp::cpp_int;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Arc tangents are worked out at twice the precision and then rounded.
using Doubled =
    mp::number<mp::cpp_bin_float<128, mp::digit_base_2, void, std::int32_t>, mp::et_off>;

int BitLength(const Wide &n) {
  return n == 0 ? 0 : static_cast<int>(mp::msb(n)) + 1;
}

}  // namespace

Extended Extended::Rounded(bool negative, const Wide &exact, int exponent, bool inexact) {
  const Number zero = negative ? Number(-0.0) : Number(0);
  if (exact == 0) return Extended(zero);
  Wide m = exact;
  const int top = BitLength(m) - 1 + exponent;
  const int precision = top >= kMinNormal ? kSignificandBits : top - kMinSubnormal + 1;
  const int drop = BitLength(m) - precision;
  if (drop > 0) {
    const bool half = mp::bit_test(m, static_cast<unsigned>(drop - 1));
    const bool below = inexact || (drop > 1 && mp::lsb(m) < static_cast<unsigned>(drop - 1));
    m >>= drop;
    exponent += drop;
    if (half && (below || mp::bit_test(m, 0))) ++m;
  }
  if (m == 0) return Extended(zero);
  if (BitLength(m) + exponent > kTooLarge) return Extended(negative ? -kInfinity : kInfinity);
  // At most 64 bits, or 2^64 after a carry: exact in the 64-bit significand.
  const int shift = BitLength(m) > kSignificandBits ? 1 : 0;
  const Number magnitude =
      mp::ldexp(Number(static_cast<std::uint64_t>(m >> shift)), exponent + shift);
  return Extended(negative ? Number(-magnitude) : magnitude);
}

Extended Extended::FromParts(bool negative, std::uint64_t significand, int exponent) {
  return Rounded(negative, Wide(significand), exponent, false);
}

Extended Extended::FromDecimal(std::string_view digits, int exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Extended(0);
  digits.remove_prefix(first);
  const int magnitude = static_cast<int>(digits.size()) + exponent;
  if (magnitude > kDecimalTooLarge + 1) return Extended(kInfinity);
  if (magnitude < kDecimalTooSmall) return Extended(0);
  const Wide n{std::string(digits)};
  if (exponent >= 0) return Rounded(false, n * mp::pow(Wide(10), exponent), 0, false);
  const Wide divisor = mp::pow(Wide(10), -exponent);
  const int shift = std::max(0, kQuotientBits + BitLength(divisor) - BitLength(n));
  Wide quotient, remainder;
  mp::divide_qr(Wide(n << shift), divisor, quotient, remainder);
  return Rounded(false, quotient, -shift, remainder != 0);
}

Extended::Parts Extended::Decompose() const {
  Parts parts;
  parts.negative = SignBit();
  if (value_ == 0) return parts;
  int exponent = 0;
  const Number fraction = mp::frexp(mp::abs(value_), &exponent);
  parts.significand = mp::ldexp(fraction, kSignificandBits).convert_to<std::uint64_t>();
  parts.exponent = exponent - kSignificandBits;
  // A subnormal's significand keeps the format's fixed quantum.
  if (parts.exponent < kMinSubnormal) {
    parts.significand >>= kMinSubnormal - parts.exponent;
    parts.exponent = kMinSubnormal;
  }
  return parts;
}

bool Extended::IsFinite() const {
  return mp::isfinite(value_);
}

bool Extended::SignBit() const {
  return mp::signbit(value_) != 0;
}

Extended::operator double() const {
  return value_.convert_to<double>();
}

Extended Extended::WithinRange(const Number &result, const Extended &a, const Extended &b,
                               Operation operation) {
  if (!mp::isfinite(result) || result == 0) return Extended(result);
  int exponent = 0;
  mp::frexp(result, &exponent);
  if (exponent - 1 >= kTooLarge) return Extended(result > 0 ? kInfinity : -kInfinity);
  if (exponent - 1 >= kMinNormal) return Extended(result);
  // A product or quotient below it: once more from the exact operands, rounded only once.
  const Parts x = a.Decompose(), y = b.Decompose();
  const bool negative = x.negative != y.negative;
  if (operation == Operation::kProduct) {
    return Rounded(negative, Wide(x.significand) * y.significand, x.exponent + y.exponent, false);
  }
  const int shift = kQuotientBits + kSignificandBits;
  Wide q, r;
  mp::divide_qr(Wide(Wide(x.significand) << shift), Wide(y.significand), q, r);
  return Rounded(negative, q, x.exponent - y.exponent - shift, r != 0);
}

Extended Extended::Sum(const Extended &a, const Extended &b) {
  // Boost rounds some sums of operands far apart towards zero, so they are worked out
  // here, exactly; an operand below a unit of the 66th bit of the other only counts as a
  // little more or less.
  if (!a.IsFinite() || !b.IsFinite() || a.value_ == 0 || b.value_ == 0)
    return Extended(Number(a.value_ + b.value_));
  Parts x = a.Decompose(), y = b.Decompose();
  if (x.exponent < y.exponent) std::swap(x, y);
  const int gap = x.exponent - y.exponent;
  if (gap > kQuotientBits + kSignificandBits) {
    const Wide larger = Wide(x.significand) << kQuotientBits;
    const int exponent = x.exponent - kQuotientBits;
    return x.negative == y.negative ? Rounded(x.negative, larger, exponent, true)
                                    : Rounded(x.negative, larger - 1, exponent, true);
  }
  const Wide larger = Wide(x.significand) << gap, smaller = Wide(y.significand);
  if (x.negative == y.negative) return Rounded(x.negative, larger + smaller, y.exponent, false);
  if (larger == smaller) return Extended(0);
  return larger > smaller ? Rounded(x.negative, larger - smaller, y.exponent, false)
                          : Rounded(y.negative, smaller - larger, y.exponent, false);
}

Extended operator+(const Extended &a, const Extended &b) {
  return Extended::Sum(a, b);
}

Extended operator-(const Extended &a, const Extended &b) {
  return Extended::Sum(a, -b);
}

Extended operator*(const Extended &a, const Extended &b) {
  return Extended::WithinRange(a.value_ * b.value_, a, b, Extended::Operation::kProduct);
}

Extended operator/(const Extended &a, const Extended &b) {
  return Extended::WithinRange(a.value_ / b.value_, a, b, Extended::Operation::kQuotient);
}

Extended Sqrt(const Extended &x) {
  return Extended(mp::sqrt(x.value_));
}

Extended Atan(const Extended &x) {
  // Below 2^-32, x itself is the nearest value to atan(x) = x - x^3/3 + ...
  if (Abs(x) < Extended::FromParts(false, 1, -32)) return x;
  return Extended(Extended::Number(mp::atan(Doubled(x.value_))));
}

Extended Abs(const Extended &x) {
  return Extended(mp::abs(x.value_));
}

Extended Extended::operator-() const {
  return Extended(-value_);
}

bool operator==(const Extended &a, const Extended &b) {
  return a.value_ == b.value_;
}

std::partial_ordering operator<=>(const Extended &a, const Extended &b) {
  if (mp::isnan(a.value_) || mp::isnan(b.value_)) return std::partial_ordering::unordered;
  return a.value_ < b.value_   ? std::partial_ordering::less
         : a.value_ > b.value_ ? std::partial_ordering::greater
                               : std::partial_ordering::equivalent;
}

namespace literals {

Extended operator""_ext(const char *text) {
  std::string digits;
  int exponent = 0;
  bool fraction = false;
  for (const char *c = text; *c; ++c) {
    if (*c == '.') {
      fraction = true;
    } else if (*c == 'e' || *c == 'E') {
      exponent += std::stoi(c + 1);
      break;
    } else if (*c != '\'') {
      digits += *c;
      if (fraction) --exponent;
    }
  }
  return Extended::FromDecimal(digits, exponent);
}

}  // namespace literals

}  // namespace vorlane

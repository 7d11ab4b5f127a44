// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended.h"

#include <algorithm>
#include <bit>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace vorlane {

namespace {

namespace mp = boost::multiprecision;

constexpr int kSignificandBits = 64;
// The format's smallest normal magnitude is 2^kMinNormal, its smallest subnormal
// 2^kMinSubnormal, and every finite magnitude lies below 2^kTooLarge.
constexpr int kMinNormal = -16382;
constexpr int kMinSubnormal = kMinNormal - (kSignificandBits - 1);
constexpr int kTooLarge = 16384;
// A normal value's biased exponent is its top bit's exponent plus kBias; 0 marks zero and
// the subnormals, kSpecial infinity and NaN.
constexpr int kBias = 16383;
constexpr std::uint16_t kSpecial = 0x7fff;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
// Where digits × 10^exponent lies in [10^(m-1), 10^m) with m beyond these, it is surely
// infinite or rounds to 0; inside them the exact value is worked out.
constexpr int kDecimalTooLarge = 4933;
constexpr int kDecimalTooSmall = -4952;
// Bits a quotient is worked out to before its one rounding: two beyond the significand,
// and the remainder decides the rest.
constexpr int kQuotientBits = kSignificandBits + 2;

using Wide = mp::cpp_int;
// A 64-bit significand and an exponent range far wider than the format's, so that every
// product, quotient and square root is first rounded to 64 bits without underflow;
// results below the format's normal range are then rounded once more from the exact
// operands.
using Number = mp::number<mp::cpp_bin_float<64, mp::digit_base_2, void, std::int32_t>, mp::et_off>;
// Arc tangents are worked out at twice the precision and then rounded.
using Doubled =
    mp::number<mp::cpp_bin_float<128, mp::digit_base_2, void, std::int32_t>, mp::et_off>;

int BitLength(std::uint64_t n) {
  return std::bit_width(n);
}

int BitLength(const Wide &n) {
  return n == 0 ? 0 : static_cast<int>(mp::msb(n)) + 1;
}

bool BitSet(std::uint64_t n, int bit) {
  return bit < 64 && ((n >> bit) & 1) != 0;
}

bool BitSet(const Wide &n, int bit) {
  return mp::bit_test(n, static_cast<unsigned>(bit));
}

// Whether any bit below `bit` is set.
bool AnyBelow(std::uint64_t n, int bit) {
  return bit >= 64 ? n != 0 : (n & ((std::uint64_t{1} << bit) - 1)) != 0;
}

bool AnyBelow(const Wide &n, int bit) {
  return n != 0 && mp::lsb(n) < static_cast<unsigned>(bit);
}

void ShiftRight(std::uint64_t &n, int bits) {
  n = bits >= 64 ? 0 : n >> bits;
}

void ShiftRight(Wide &n, int bits) {
  n >>= bits;
}

}  // namespace

struct ExtendedBits {
  static Extended Make(bool negative, std::uint16_t biasedExponent, std::uint64_t significand) {
    Extended x;
    x.significand_ = significand;
    x.signExponent_ = static_cast<std::uint16_t>(biasedExponent | (negative ? kSignBit : 0));
    return x;
  }
  static Extended Zero(bool negative) { return Make(negative, 0, 0); }
  static Extended Infinity(bool negative) { return Make(negative, kSpecial, kTopBit); }
  static Extended NaN() { return Make(false, kSpecial, kTopBit | (kTopBit >> 1)); }

  static std::uint16_t BiasedExponent(const Extended &x) { return x.signExponent_ & ~kSignBit; }
  static bool IsZero(const Extended &x) {
    return BiasedExponent(x) == 0 && x.significand_ == 0;
  }
  static bool IsNaN(const Extended &x) {
    return BiasedExponent(x) == kSpecial && x.significand_ != kTopBit;
  }

  // ±m × 2^exponent, where m has at most 64 bits and the value is one of the format's.
  static Extended Exact(bool negative, std::uint64_t m, int exponent) {
    if (m == 0) return Zero(negative);
    const int top = BitLength(m) - 1 + exponent;
    if (top >= kMinNormal) {
      return Make(negative, static_cast<std::uint16_t>(top + kBias), m << (63 - (top - exponent)));
    }
    return Make(negative, 0, m << (exponent - kMinSubnormal));
  }

  // ±m × 2^exponent rounded once to the format; m must carry at least two bits below the
  // rounding point when `inexact` says that a little more was dropped.
  static Extended Rounded(bool negative, std::uint64_t m, int exponent, bool inexact) {
    return RoundedFrom(negative, m, exponent, inexact);
  }
  static Extended Rounded(bool negative, const Wide &m, int exponent, bool inexact) {
    return RoundedFrom(negative, m, exponent, inexact);
  }
  template <typename Integer>
  static Extended RoundedFrom(bool negative, Integer m, int exponent, bool inexact) {
    if (m == 0) return Zero(negative);
    const int top = BitLength(m) - 1 + exponent;
    const int precision = top >= kMinNormal ? kSignificandBits : top - kMinSubnormal + 1;
    const int drop = BitLength(m) - precision;
    if (drop > 0) {
      const bool half = BitSet(m, drop - 1);
      const bool below = inexact || (drop > 1 && AnyBelow(m, drop - 1));
      ShiftRight(m, drop);
      exponent += drop;
      if (half && (below || BitSet(m, 0))) ++m;
    }
    if (m == 0) return Zero(negative);
    if (BitLength(m) + exponent > kTooLarge) return Infinity(negative);
    // At most 64 bits, or 2^64 after a carry, whose lowest bit is then 0.
    if (BitLength(m) > kSignificandBits) {
      ShiftRight(m, 1);
      ++exponent;
    }
    return Exact(negative, static_cast<std::uint64_t>(m), exponent);
  }

  // The significand with its top bit set and that bit's exponent; only for finite,
  // nonzero values.
  static void Normalized(const Extended &x, std::uint64_t &significand, int &top) {
    const int shift = std::countl_zero(x.significand_);
    significand = x.significand_ << shift;
    top = (BiasedExponent(x) == 0 ? kMinNormal : BiasedExponent(x) - kBias) - shift;
  }

  static Number ToNumber(const Extended &x) {
    Number n;
    auto &backend = n.backend();
    using Backend = std::remove_reference_t<decltype(backend)>;
    backend.sign() = x.SignBit();
    if (IsNaN(x)) {
      backend.sign() = false;
      backend.exponent() = Backend::exponent_nan;
    } else if (!x.IsFinite()) {
      backend.exponent() = Backend::exponent_infinity;
    } else if (IsZero(x)) {
      backend.exponent() = Backend::exponent_zero;
    } else {
      std::uint64_t significand = 0;
      int top = 0;
      Normalized(x, significand, top);
      backend.bits() = significand;
      backend.exponent() = top;
    }
    return n;
  }

  // The value of a Boost result that lies in the format's normal range, or is zero,
  // infinite or NaN.
  static Extended FromNumber(const Number &n) {
    const auto &backend = n.backend();
    using Backend = std::remove_cvref_t<decltype(backend)>;
    const bool negative = backend.sign();
    switch (backend.exponent()) {
      case Backend::exponent_nan:
        return NaN();
      case Backend::exponent_infinity:
        return Infinity(negative);
      case Backend::exponent_zero:
        return Zero(negative);
      default:
        break;
    }
    return Make(negative, static_cast<std::uint16_t>(backend.exponent() + kBias),
                *backend.bits().limbs());
  }

  enum class Operation { kProduct, kQuotient };

  // An operation's 64-bit result, brought into the format's range.
  static Extended WithinRange(const Number &result, const Extended &a, const Extended &b,
                              Operation operation) {
    if (!mp::isfinite(result) || result == 0) return FromNumber(result);
    const int top = result.backend().exponent();
    if (top >= kTooLarge) return Infinity(result < 0);
    if (top >= kMinNormal) return FromNumber(result);
    // A product or quotient below it: once more from the exact operands, rounded only once.
    const Extended::Parts x = a.Decompose(), y = b.Decompose();
    const bool negative = x.negative != y.negative;
    if (operation == Operation::kProduct) {
      return Rounded(negative, Wide(x.significand) * y.significand, x.exponent + y.exponent,
                     false);
    }
    const int shift = kQuotientBits + kSignificandBits;
    Wide q, r;
    mp::divide_qr(Wide(Wide(x.significand) << shift), Wide(y.significand), q, r);
    return Rounded(negative, q, x.exponent - y.exponent - shift, r != 0);
  }

  static Extended Sum(const Extended &a, const Extended &b) {
    if (IsNaN(a) || IsNaN(b)) return NaN();
    if (!a.IsFinite() || !b.IsFinite()) {
      if (a.IsFinite()) return b;
      if (b.IsFinite() || a.SignBit() == b.SignBit()) return a;
      return NaN();
    }
    if (IsZero(a)) return IsZero(b) ? Zero(a.SignBit() && b.SignBit()) : b;
    if (IsZero(b)) return a;
    // Worked out exactly; an operand below a unit of the 66th bit of the other only
    // counts as a little more or less.
    Extended::Parts x = a.Decompose(), y = b.Decompose();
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
    if (larger == smaller) return Zero(false);
    return larger > smaller ? Rounded(x.negative, larger - smaller, y.exponent, false)
                            : Rounded(y.negative, smaller - larger, y.exponent, false);
  }
};

namespace {

using Bits = ExtendedBits;

// 10^power, exactly.
Wide PowerOfTen(int power) {
  return mp::pow(Wide(10), static_cast<unsigned>(power));
}

// The decimal digits as an integer, nine at a time.
Wide DigitsValue(std::string_view digits) {
  Wide n = 0;
  while (!digits.empty()) {
    const std::size_t count = std::min<std::size_t>(9, digits.size());
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (std::size_t i = 0; i < count; ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    n = n * scale + chunk;
    digits.remove_prefix(count);
  }
  return n;
}

}  // namespace

Extended::Extended(int value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
               : static_cast<std::uint64_t>(value);
  *this = Bits::Exact(negative, magnitude, 0);
}

Extended::Extended(double value) {
  static_assert(std::numeric_limits<double>::is_iec559);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) {
    *this = fraction == 0 ? Bits::Infinity(negative) : Bits::NaN();
  } else if (biased == 0) {
    *this = Bits::Exact(negative, fraction, -1074);
  } else {
    *this = Bits::Exact(negative, fraction | (std::uint64_t{1} << 52), biased - 1075);
  }
}

Extended Extended::FromParts(bool negative, std::uint64_t significand, int exponent) {
  return Bits::Rounded(negative, significand, exponent, false);
}

Extended Extended::FromDecimal(std::string_view digits, int exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Extended(0);
  digits.remove_prefix(first);
  const int magnitude = static_cast<int>(digits.size()) + exponent;
  if (magnitude > kDecimalTooLarge + 1) return Bits::Infinity(false);
  if (magnitude < kDecimalTooSmall) return Extended(0);
  const Wide n = DigitsValue(digits);
  if (exponent >= 0) return Bits::Rounded(false, n * PowerOfTen(exponent), 0, false);
  const Wide divisor = PowerOfTen(-exponent);
  const int shift = std::max(0, kQuotientBits + BitLength(divisor) - BitLength(n));
  Wide quotient, remainder;
  mp::divide_qr(Wide(n << shift), divisor, quotient, remainder);
  return Bits::Rounded(false, quotient, -shift, remainder != 0);
}

Extended::Parts Extended::Decompose() const {
  Parts parts;
  parts.negative = SignBit();
  if (Bits::IsZero(*this)) return parts;
  parts.significand = significand_;
  const int biased = Bits::BiasedExponent(*this);
  // A subnormal's significand keeps the format's fixed quantum.
  parts.exponent = biased == 0 ? kMinSubnormal : biased - kBias - (kSignificandBits - 1);
  return parts;
}

bool Extended::IsFinite() const {
  return Bits::BiasedExponent(*this) != kSpecial;
}

bool Extended::SignBit() const {
  return (signExponent_ & kSignBit) != 0;
}

Extended::operator double() const {
  if (Bits::IsNaN(*this)) return std::numeric_limits<double>::quiet_NaN();
  const double sign = SignBit() ? -1.0 : 1.0;
  if (!IsFinite()) return sign * std::numeric_limits<double>::infinity();
  if (Bits::IsZero(*this)) return sign * 0.0;
  std::uint64_t m = 0;
  int top = 0;
  Bits::Normalized(*this, m, top);
  // Rounded to the double's 53 bits, or fewer where it is subnormal; ldexp is then exact
  // or overflows to infinity.
  constexpr int kDoubleMinNormal = -1022;
  const int precision = top >= kDoubleMinNormal ? 53 : 53 - (kDoubleMinNormal - top);
  if (precision < 0) return sign * 0.0;
  const int drop = kSignificandBits - precision;
  std::uint64_t kept = drop >= 64 ? 0 : m >> drop;
  const bool half = BitSet(m, drop - 1);
  if (half && (AnyBelow(m, drop - 1) || (kept & 1) != 0)) ++kept;
  return sign * std::ldexp(static_cast<double>(kept), top - (kSignificandBits - 1) + drop);
}

Extended operator+(const Extended &a, const Extended &b) {
  return Bits::Sum(a, b);
}

Extended operator-(const Extended &a, const Extended &b) {
  return Bits::Sum(a, -b);
}

Extended operator*(const Extended &a, const Extended &b) {
  return Bits::WithinRange(Bits::ToNumber(a) * Bits::ToNumber(b), a, b,
                           Bits::Operation::kProduct);
}

Extended operator/(const Extended &a, const Extended &b) {
  return Bits::WithinRange(Bits::ToNumber(a) / Bits::ToNumber(b), a, b,
                           Bits::Operation::kQuotient);
}

Extended Sqrt(const Extended &x) {
  return Bits::FromNumber(mp::sqrt(Bits::ToNumber(x)));
}

Extended Atan(const Extended &x) {
  // Below 2^-32, x itself is the nearest value to atan(x) = x - x^3/3 + ...
  if (Abs(x) < Extended::FromParts(false, 1, -32)) return x;
  return Bits::FromNumber(Number(mp::atan(Doubled(Bits::ToNumber(x)))));
}

Extended Abs(const Extended &x) {
  Extended y = x;
  y.signExponent_ &= ~kSignBit;
  return y;
}

Extended Extended::operator-() const {
  Extended y = *this;
  y.signExponent_ ^= kSignBit;
  return y;
}

bool operator==(const Extended &a, const Extended &b) {
  return (a <=> b) == 0;
}

std::partial_ordering operator<=>(const Extended &a, const Extended &b) {
  if (Bits::IsNaN(a) || Bits::IsNaN(b)) return std::partial_ordering::unordered;
  // Zero counts as positive; among values of one sign, the biased exponent and then the
  // significand order the magnitudes, subnormals and infinity included.
  const bool aNegative = a.SignBit() && !Bits::IsZero(a);
  const bool bNegative = b.SignBit() && !Bits::IsZero(b);
  if (aNegative != bNegative)
    return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  const auto magnitude = [](const Extended &x) {
    return std::pair(Bits::BiasedExponent(x), x.significand_);
  };
  const std::strong_ordering order = magnitude(a) <=> magnitude(b);
  return aNegative ? 0 <=> order : order;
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

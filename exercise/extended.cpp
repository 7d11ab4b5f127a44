// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended.h"

#include <algorithm>
#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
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

// Integers of any size, for reading decimals and for the arc tangent.
using Wide = mp::cpp_int;
// Enough for every exact sum, product, quotient and square root worked out here: at most
// 194 bits, without allocating.
using Exact = mp::number<mp::cpp_int_backend<256, 256, mp::unsigned_magnitude, mp::unchecked, void>,
                         mp::et_off>;

int BitLength(std::uint64_t n) {
  return std::bit_width(n);
}

template <typename Integer>
int BitLength(const Integer &n) {
  return n == 0 ? 0 : static_cast<int>(mp::msb(n)) + 1;
}

bool BitSet(std::uint64_t n, int bit) {
  return bit < 64 && ((n >> bit) & 1) != 0;
}

template <typename Integer>
bool BitSet(const Integer &n, int bit) {
  return mp::bit_test(n, static_cast<unsigned>(bit));
}

// Whether any bit below `bit` is set.
bool AnyBelow(std::uint64_t n, int bit) {
  return bit >= 64 ? n != 0 : (n & ((std::uint64_t{1} << bit) - 1)) != 0;
}

template <typename Integer>
bool AnyBelow(const Integer &n, int bit) {
  return n != 0 && mp::lsb(n) < static_cast<unsigned>(bit);
}

void ShiftRight(std::uint64_t &n, int bits) {
  n = bits >= 64 ? 0 : n >> bits;
}

template <typename Integer>
void ShiftRight(Integer &n, int bits) {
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
  static bool IsZero(const Extended &x) { return BiasedExponent(x) == 0 && x.significand_ == 0; }
  static bool IsNaN(const Extended &x) {
    return BiasedExponent(x) == kSpecial && x.significand_ != kTopBit;
  }

  // ±m × 2^exponent, where m has at most 64 bits and the value is one of the format's.
  static Extended Pack(bool negative, std::uint64_t m, int exponent) {
    if (m == 0) return Zero(negative);
    const int top = BitLength(m) - 1 + exponent;
    if (top >= kMinNormal) {
      return Make(negative, static_cast<std::uint16_t>(top + kBias), m << (63 - (top - exponent)));
    }
    return Make(negative, 0, m << (exponent - kMinSubnormal));
  }

  // ±m × 2^exponent rounded once to the format; m must carry at least one bit below the
  // rounding point when `inexact` says that a little more was dropped.
  static Extended Rounded(bool negative, std::uint64_t m, int exponent, bool inexact) {
    return RoundedFrom(negative, m, exponent, inexact);
  }
  static Extended Rounded(bool negative, const Exact &m, int exponent, bool inexact) {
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
    return Pack(negative, static_cast<std::uint64_t>(m), exponent);
  }

  // The significand with its top bit set and that bit's exponent; only for finite,
  // nonzero values.
  static void Normalized(const Extended &x, std::uint64_t &significand, int &top) {
    const int shift = std::countl_zero(x.significand_);
    significand = x.significand_ << shift;
    top = (BiasedExponent(x) == 0 ? kMinNormal : BiasedExponent(x) - kBias) - shift;
  }

  static Extended Product(const Extended &a, const Extended &b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (IsNaN(a) || IsNaN(b)) return NaN();
    if (!a.IsFinite() || !b.IsFinite()) return IsZero(a) || IsZero(b) ? NaN() : Infinity(negative);
    if (IsZero(a) || IsZero(b)) return Zero(negative);
    const Extended::Parts x = a.Decompose(), y = b.Decompose();
    return Rounded(negative, Exact(x.significand) * y.significand, x.exponent + y.exponent, false);
  }

  static Extended Quotient(const Extended &a, const Extended &b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (IsNaN(a) || IsNaN(b)) return NaN();
    if (!a.IsFinite()) return b.IsFinite() ? Infinity(negative) : NaN();
    if (!b.IsFinite()) return Zero(negative);
    if (IsZero(b)) return IsZero(a) ? NaN() : Infinity(negative);
    if (IsZero(a)) return Zero(negative);
    // The quotient to at least 66 bits, and the remainder for whatever lies below them.
    const Extended::Parts x = a.Decompose(), y = b.Decompose();
    const int shift = kQuotientBits + kSignificandBits;
    Exact quotient, remainder;
    mp::divide_qr(Exact(x.significand) << shift, Exact(y.significand), quotient, remainder);
    return Rounded(negative, quotient, x.exponent - y.exponent - shift, remainder != 0);
  }

  static Extended SquareRoot(const Extended &x) {
    if (IsNaN(x) || (x.SignBit() && !IsZero(x))) return NaN();
    if (!x.IsFinite() || IsZero(x)) return x;
    // m × 2^e = (m × 2^s) × 2^(e-s) with e - s even, and m × 2^s of 130 or 131 bits, so
    // that its root has 65 or 66; the remainder tells whether the root is exact.
    const Extended::Parts parts = x.Decompose();
    int shift = kQuotientBits + kSignificandBits - BitLength(parts.significand);
    if ((parts.exponent - shift) % 2 != 0) ++shift;
    const Exact n = Exact(parts.significand) << shift;
    const Exact root =
        SquareRootFloor(n, std::ldexp(static_cast<double>(parts.significand), shift));
    return Rounded(false, root, (parts.exponent - shift) / 2, root * root != n);
  }

  // The largest r with r^2 <= n, for n below 2^132; `approximately` is about n, which only
  // makes the search short: the last steps make it exact.
  static Exact SquareRootFloor(const Exact &n, double approximately) {
    const double estimate = std::sqrt(approximately);
    Exact root = Exact(static_cast<std::uint64_t>(std::ldexp(estimate, -2))) << 2;
    // One step of Newton's method, in double: the estimate is within about 2^14 of it.
    const Exact square = root * root;
    const double step = static_cast<double>(square > n ? square - n : n - square) / (2 * estimate);
    const Exact correction(static_cast<std::uint64_t>(step));
    root = square > n ? root - std::min(root, correction) : root + correction;
    while (root * root > n) --root;
    while ((root + 1) * (root + 1) <= n) ++root;
    return root;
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
      const Exact larger = Exact(x.significand) << kQuotientBits;
      const int exponent = x.exponent - kQuotientBits;
      return x.negative == y.negative ? Rounded(x.negative, larger, exponent, true)
                                      : Rounded(x.negative, larger - 1, exponent, true);
    }
    const Exact larger = Exact(x.significand) << gap, smaller = Exact(y.significand);
    if (x.negative == y.negative) return Rounded(x.negative, larger + smaller, y.exponent, false);
    if (larger == smaller) return Zero(false);
    return larger > smaller ? Rounded(x.negative, larger - smaller, y.exponent, false)
                            : Rounded(y.negative, smaller - larger, y.exponent, false);
  }

  static Extended ArcTangent(const Extended &x);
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

// The arc tangent is worked out in fixed point, as integers in units of 2^-kFractionBits:
// far more bits than the 64 kept, so that its one rounding is that of the exact value
// unless that lies within about 2^-180 of a tie.
constexpr int kFractionBits = 192;

Wide FixedOne() {
  return Wide(1) << kFractionBits;
}

// atan(t) = t - t^3/3 + t^5/5 - ..., for 0 <= t <= 1/5, where each term is a sixteenth of
// the one before or less.
Wide AtanSeries(const Wide &t) {
  const Wide square = (t * t) >> kFractionBits;
  Wide power = t, sum = 0;
  for (unsigned k = 0; power != 0; ++k) {
    const Wide term = power / (2 * k + 1);
    if (k % 2 == 0) {
      sum += term;
    } else {
      sum -= term;
    }
    power = (power * square) >> kFractionBits;
  }
  return sum;
}

// pi/2 = 8 atan(1/5) - 2 atan(1/239), by Machin's formula.
const Wide &HalfPi() {
  static const Wide halfPi = 8 * AtanSeries(FixedOne() / 5) - 2 * AtanSeries(FixedOne() / 239);
  return halfPi;
}

// atan(t) for 0 <= t <= 1: halved until t is at most 1/8, by
// atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))).
Wide FixedAtan(Wide t) {
  int doublings = 0;
  while (t > FixedOne() / 8) {
    const Wide hypotenuse = mp::sqrt(Wide((Wide(1) << (2 * kFractionBits)) + t * t));
    t = (t << kFractionBits) / (FixedOne() + hypotenuse);
    ++doublings;
  }
  return AtanSeries(t) << doublings;
}

}  // namespace

Extended::Extended(int value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
               : static_cast<std::uint64_t>(value);
  *this = Bits::Pack(negative, magnitude, 0);
}

Extended::Extended(double value) {
  static_assert(std::numeric_limits<double>::is_iec559);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) {
    *this = fraction == 0 ? Bits::Infinity(negative) : Bits::NaN();
  } else if (biased == 0) {
    *this = Bits::Pack(negative, fraction, -1074);
  } else {
    *this = Bits::Pack(negative, fraction | (std::uint64_t{1} << 52), biased - 1075);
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

Extended ExtendedBits::ArcTangent(const Extended &x) {
  if (IsNaN(x)) return NaN();
  // Below 2^-32, x itself is the nearest value to atan(x) = x - x^3/3 + ...
  if (Abs(x) < Extended::FromParts(false, 1, -32)) return x;
  if (!x.IsFinite()) return Rounded(x.SignBit(), HalfPi(), -kFractionBits, false);
  const Extended::Parts parts = x.Decompose();
  // |x| >= 2^-32 here, so in fixed point it keeps all its bits.
  if (Abs(x) <= 1) {
    const Wide t = Wide(parts.significand) << (parts.exponent + kFractionBits);
    return Rounded(parts.negative, FixedAtan(t), -kFractionBits, false);
  }
  // atan(x) = pi/2 - atan(1/x); 1/x truncated to the fixed point's unit.
  const int shift = kFractionBits - parts.exponent;
  const Wide reciprocal = shift < 0 ? Wide(0) : Wide((Wide(1) << shift) / parts.significand);
  return Rounded(parts.negative, Wide(HalfPi() - FixedAtan(reciprocal)), -kFractionBits, false);
}

Extended operator+(const Extended &a, const Extended &b) {
  return Bits::Sum(a, b);
}

Extended operator-(const Extended &a, const Extended &b) {
  return Bits::Sum(a, -b);
}

Extended operator*(const Extended &a, const Extended &b) {
  return Bits::Product(a, b);
}

Extended operator/(const Extended &a, const Extended &b) {
  return Bits::Quotient(a, b);
}

Extended Sqrt(const Extended &x) {
  return Bits::SquareRoot(x);
}

Extended Atan(const Extended &x) {
  return Bits::ArcTangent(x);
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
  const std::uint16_t aExponent = Bits::BiasedExponent(a), bExponent = Bits::BiasedExponent(b);
  const std::strong_ordering order =
      aExponent != bExponent ? aExponent <=> bExponent : a.significand_ <=> b.significand_;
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

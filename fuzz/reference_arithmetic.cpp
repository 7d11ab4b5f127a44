// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_arithmetic.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <string>

#include "reference_number.h"

namespace vorlane::reference {

namespace {

constexpr int kMinNormalTop = -16382;  // 2^-16382 is the smallest normal magnitude
constexpr int kMinSubnormal = -16445;
constexpr int kMaxTop = 16383;

// The format's range in MPFR's terms (significands in [1/2, 1)), for the time it is alive.
class FormatRange {
 public:
  FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kMinSubnormal + 1);
    mpfr_set_emax(kMaxTop + 1);
  }
  ~FormatRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  FormatRange(const FormatRange &) = delete;
  FormatRange &operator=(const FormatRange &) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

struct Value {
  Value() { mpfr_init2(x, 64); }
  ~Value() { mpfr_clear(x); }
  Value(const Value &) = delete;
  Value &operator=(const Value &) = delete;
  mpfr_t x;
};

// MPFR's answer brought into the format: overflow and subnormals, rounded once.
void Finish(mpfr_t result, int inexact) {
  inexact = mpfr_check_range(result, inexact, MPFR_RNDN);
  mpfr_subnormalize(result, inexact, MPFR_RNDN);
}

std::string Text(const mpfr_t x) {
  if (mpfr_nan_p(x)) return "nan";
  if (mpfr_inf_p(x)) return mpfr_signbit(x) ? "-inf" : "inf";
  StoredValue stored;
  stored.negative = mpfr_signbit(x) != 0;
  if (!mpfr_zero_p(x)) {
    stored.exponent = mpfr_get_z_2exp(stored.significand.get_mpz_t(), x);
    stored.significand = abs(stored.significand);
  }
  return stored.Hex();
}

std::string Text(const Extended &x) {
  if (!x.IsFinite()) return x == x ? (x.SignBit() ? "-inf" : "inf") : "nan";
  const Extended::Parts parts = x.Decompose();
  return StoredValue::FromParts(parts.negative, parts.significand, parts.exponent).Hex();
}

// An operand that the format holds exactly, its highest bit at 2^top, both ways.
struct Operand {
  Extended core;
  Value reference;
  std::string text;
};

void Draw(fuzz::TextGenerator &random, int top, Operand &operand) {
  top = std::max(kMinSubnormal, std::min(kMaxTop, top));
  const int bits = std::min(64, top - kMinSubnormal + 1);
  std::uint64_t significand = random.Bits();
  // Runs of ones and of zeros sit next to the ties.
  if (random.OneIn(4)) significand &= 0xFFFF;
  if (random.OneIn(4)) significand |= ~std::uint64_t{0} << 16;
  significand >>= 64 - bits;
  significand |= std::uint64_t{1} << (bits - 1);
  const int exponent = top - bits + 1;
  const bool negative = random.OneIn(2);
  operand.core = Extended::FromParts(negative, significand, exponent);
  const StoredValue stored = StoredValue::FromParts(negative, significand, exponent);
  mpfr_set_z_2exp(operand.reference.x, stored.significand.get_mpz_t(), exponent, MPFR_RNDN);
  if (negative) mpfr_neg(operand.reference.x, operand.reference.x, MPFR_RNDN);
  operand.text = stored.Hex();
}

int AnyTop(fuzz::TextGenerator &random) {
  switch (random.Below(4)) {
    case 0: return random.Below(140) - 70;
    case 1: return kMinNormalTop + random.Below(140) - 100;
    case 2: return kMaxTop - random.Below(40);
    default: return random.Below(kMaxTop - kMinSubnormal + 1) + kMinSubnormal;
  }
}

}  // namespace

std::string ExtendedArithmetic::Compare(fuzz::TextGenerator &random) {
  const FormatRange range;
  const int operation = random.Below(7);
  Value expected;
  std::string input;
  Extended core;

  if (operation == 6) {
    // Decimal digits times a power of ten, read to the nearest value.
    std::string digits;
    for (int n = 1 + random.Below(30); n > 0; --n) digits += static_cast<char>('0' + random.Below(10));
    const int exponent = random.OneIn(3)   ? -4960 + random.Below(60)
                         : random.OneIn(2) ? 4900 + random.Below(40)
                                           : random.Below(80) - 40;
    core = Extended::FromDecimal(digits, exponent);
    const std::string decimal = digits + "e" + std::to_string(exponent);
    Finish(expected.x, mpfr_strtofr(expected.x, decimal.c_str(), nullptr, 10, MPFR_RNDN));
    input = "reading digits " + decimal;
  } else {
    Operand a, b;
    const int topA = AnyTop(random);
    Draw(random, topA, a);
    int topB = AnyTop(random);
    if (random.OneIn(2)) {
      // Exponents that make a sum cancel, or a product or quotient land near the edges.
      topB = operation <= 1   ? topA - random.Below(70)
             : operation == 2 ? (random.OneIn(2) ? kMinNormalTop : kMaxTop) - topA + random.Below(10) - 5
                              : topA - (random.OneIn(2) ? kMinNormalTop : kMaxTop) + random.Below(10) - 5;
    }
    Draw(random, topB, b);
    Value &x = a.reference, &y = b.reference;
    switch (operation) {
      case 0:
        core = a.core + b.core;
        Finish(expected.x, mpfr_add(expected.x, x.x, y.x, MPFR_RNDN));
        input = a.text + " + " + b.text;
        break;
      case 1:
        core = a.core - b.core;
        Finish(expected.x, mpfr_sub(expected.x, x.x, y.x, MPFR_RNDN));
        input = a.text + " - " + b.text;
        break;
      case 2:
        core = a.core * b.core;
        Finish(expected.x, mpfr_mul(expected.x, x.x, y.x, MPFR_RNDN));
        input = a.text + " * " + b.text;
        break;
      case 3:
        core = a.core / b.core;
        Finish(expected.x, mpfr_div(expected.x, x.x, y.x, MPFR_RNDN));
        input = a.text + " / " + b.text;
        break;
      case 4:
        core = Sqrt(Abs(a.core));
        mpfr_abs(x.x, x.x, MPFR_RNDN);
        Finish(expected.x, mpfr_sqrt(expected.x, x.x, MPFR_RNDN));
        input = "sqrt " + a.text;
        break;
      default: {
        core = Atan(a.core);
        Finish(expected.x, mpfr_atan(expected.x, x.x, MPFR_RNDN));
        // Within one unit in the last place.
        const std::string got = Text(core);
        if (got == Text(expected.x)) return {};
        Value neighbour;
        mpfr_set(neighbour.x, expected.x, MPFR_RNDN);
        mpfr_nextabove(neighbour.x);
        if (got == Text(neighbour.x)) return {};
        mpfr_set(neighbour.x, expected.x, MPFR_RNDN);
        mpfr_nextbelow(neighbour.x);
        if (got == Text(neighbour.x)) return {};
        return "atan " + a.text + ": core " + got + ", reference " + Text(expected.x);
      }
    }
  }
  const std::string got = Text(core), wanted = Text(expected.x);
  if (got == wanted) return {};
  return input + ": core " + got + ", reference " + wanted;
}

}  // namespace vorlane::reference

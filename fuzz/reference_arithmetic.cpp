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
// Arguments of the arc tangent with their top bit from 2^-16 down to 2^-75.
constexpr int kTinyArcTangentTop = -16;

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

// An operand that the format holds exactly, its highest bit at 2^top, both ways.
struct Operand {
  Extended::Parts parts;
  Value reference;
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
  operand.parts = {negative, significand, exponent};
  const StoredValue stored = StoredValue::FromParts(negative, significand, exponent);
  mpfr_set_z_2exp(operand.reference.x, stored.significand.get_mpz_t(), exponent, MPFR_RNDN);
  if (negative) mpfr_neg(operand.reference.x, operand.reference.x, MPFR_RNDN);
}

int AnyTop(fuzz::TextGenerator &random) {
  switch (random.Below(4)) {
    case 0:
      return random.Below(140) - 70;
    case 1:
      return kMinNormalTop + random.Below(140) - 100;
    case 2:
      return kMaxTop - random.Below(40);
    default:
      return random.Below(kMaxTop - kMinSubnormal + 1) + kMinSubnormal;
  }
}

}  // namespace

fuzz::FuzzCase DrawArithmetic(fuzz::TextGenerator &random) {
  const FormatRange range;
  fuzz::FuzzCase c;
  c.kind = fuzz::FuzzCase::Kind::kArithmetic;
  c.operation = static_cast<fuzz::Operation>(random.Below(7));
  Value expected;

  if (c.operation == fuzz::Operation::kDecimal) {
    // Decimal digits times a power of ten, read to the nearest value.
    for (int n = 1 + random.Below(30); n > 0; --n)
      c.text += static_cast<char>('0' + random.Below(10));
    c.exponent = random.OneIn(3)   ? -4960 + random.Below(60)
                 : random.OneIn(2) ? 4900 + random.Below(40)
                                   : random.Below(80) - 40;
    const std::string decimal = c.text + "e" + std::to_string(c.exponent);
    Finish(expected.x, mpfr_strtofr(expected.x, decimal.c_str(), nullptr, 10, MPFR_RNDN));
    c.expected.push_back(Text(expected.x));
    return c;
  }
  Operand a, b;
  // Arc tangents of tiny arguments, on both sides of 2^-32, below which the core returns x.
  const int topA = c.operation == fuzz::Operation::kAtan && random.OneIn(3)
                       ? kTinyArcTangentTop - random.Below(60)
                       : AnyTop(random);
  Draw(random, topA, a);
  int topB = AnyTop(random);
  if (random.OneIn(2)) {
    // Exponents that make a sum cancel, or a product or quotient land near the edges.
    const int edge = random.OneIn(2) ? kMinNormalTop : kMaxTop;
    switch (c.operation) {
      case fuzz::Operation::kAdd:
      case fuzz::Operation::kSubtract:
        topB = topA - random.Below(70);
        break;
      case fuzz::Operation::kMultiply:
        topB = edge - topA + random.Below(10) - 5;
        break;
      default:
        topB = topA - edge + random.Below(10) - 5;
        break;
    }
  }
  Draw(random, topB, b);
  c.a = a.parts;
  c.b = b.parts;
  mpfr_t &x = a.reference.x, &y = b.reference.x;
  switch (c.operation) {
    case fuzz::Operation::kAdd:
      Finish(expected.x, mpfr_add(expected.x, x, y, MPFR_RNDN));
      break;
    case fuzz::Operation::kSubtract:
      Finish(expected.x, mpfr_sub(expected.x, x, y, MPFR_RNDN));
      break;
    case fuzz::Operation::kMultiply:
      Finish(expected.x, mpfr_mul(expected.x, x, y, MPFR_RNDN));
      break;
    case fuzz::Operation::kDivide:
      Finish(expected.x, mpfr_div(expected.x, x, y, MPFR_RNDN));
      break;
    case fuzz::Operation::kSqrt:
      c.a.negative = false;
      mpfr_abs(x, x, MPFR_RNDN);
      Finish(expected.x, mpfr_sqrt(expected.x, x, MPFR_RNDN));
      break;
    default:
      Finish(expected.x, mpfr_atan(expected.x, x, MPFR_RNDN));
      break;
  }
  c.expected.push_back(Text(expected.x));
  return c;
}

void FreeThreadCaches() {
  mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
}

}  // namespace vorlane::reference

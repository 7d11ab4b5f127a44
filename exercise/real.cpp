// SPDX-License-Identifier: GPL-3.0-or-later
#include "real.h"

#include <cmath>

namespace vorlane {

namespace {

constexpr int kSignificandBits = 40;
const long double kSmallest = std::ldexp(1.0L, -128);
const long double kTooLarge = std::ldexp(1.0L, 127);

}  // namespace

std::optional<Real> Real::TryFrom(long double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const long double magnitude = std::fabs(value);
  if (magnitude < kSmallest) return Real();
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);
  // std::round rounds halves away from zero, so only the first dropped bit decides.
  const long double significand = std::round(std::ldexp(fraction, kSignificandBits));
  const long double rounded = std::ldexp(significand, exponent - kSignificandBits);
  if (rounded >= kTooLarge) return std::nullopt;
  return Real(Exact{}, std::signbit(value) ? -rounded : rounded);
}

Real::Real(long double value) {
  const std::optional<Real> stored = TryFrom(value);
  if (!stored) throw FloatingPointOverflow();
  value_ = stored->value_;
}

}  // namespace vorlane

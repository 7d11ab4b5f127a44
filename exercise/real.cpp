// SPDX-License-Identifier: GPL-3.0-or-later
#include "real.h"

namespace vorlane {

namespace {

constexpr int kSignificandBits = 40;
constexpr int kDroppedBits = 64 - kSignificandBits;
constexpr int kSmallest = -128;
constexpr int kTooLarge = 127;

}  // namespace

std::optional<Real> Real::TryFrom(const Extended &value) {
  if (!value.IsFinite()) return std::nullopt;
  const Extended::Parts parts = value.Decompose();
  // Every magnitude of 2^-128 or more is normal, with all 64 significand bits in use.
  if (parts.significand == 0 || Abs(value) < Extended::FromParts(false, 1, kSmallest))
    return Real();
  // Halves away from zero: only the first dropped bit decides.
  const std::uint64_t significand =
      (parts.significand >> kDroppedBits) + ((parts.significand >> (kDroppedBits - 1)) & 1);
  const int exponent = parts.exponent + kDroppedBits;
  const int bits = significand >> kSignificandBits ? kSignificandBits + 1 : kSignificandBits;
  if (bits + exponent > kTooLarge) return std::nullopt;
  return Real(Exact{}, Extended::FromParts(parts.negative, significand, exponent));
}

Real::Real(const Extended &value) {
  const std::optional<Real> stored = TryFrom(value);
  if (!stored) throw FloatingPointOverflow();
  value_ = stored->value_;
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "extended.h"
#include "real.h"

namespace vorlane {

// Failures show values exactly, as ±0xSIGNIFICANDp±EXPONENT.
inline void PrintTo(const Extended &value, std::ostream *out) {
  // Infinities and NaN take words instead of digits; NaN is recognised as the one value unequal to
  // itself.
  if (!value.IsFinite()) {
    *out << (value == value ? (value.SignBit() ? "-inf" : "inf") : "nan");
    return;
  }
  // The stream returns to decimal after the significand, so the exponent and later output are not
  // hexadecimal.
  const Extended::Parts parts = value.Decompose();
  *out << (parts.negative ? "-" : "") << "0x" << std::hex << parts.significand << std::dec << "p"
       << parts.exponent;
}

inline void PrintTo(const Real &value, std::ostream *out) {
  PrintTo(Extended(value), out);
}

}  // namespace vorlane

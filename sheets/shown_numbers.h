// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "number_text.h"
#include "real.h"

namespace vorlane::sheets {

// A crossing's coordinate in the key, which is a whole number of squares.
inline std::string Whole(Real value) {
  return std::to_string(static_cast<int>(value));
}

// Whole degrees, rounded as the angle texts round them.
inline std::string Degrees(Real angle) {
  return FixedText(angle, 0, ".");
}

// A crossing's coordinate in the class report, rounded to the whole square.
inline std::string RoundedWhole(Real value) {
  return FixedText(value, 0, ".");
}

}  // namespace vorlane::sheets

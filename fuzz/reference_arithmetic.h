// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "text_generator.h"

// The x87 double-extended format's arithmetic on MPFR: 64-bit precision, the format's
// exponent range with its subnormals, each result rounded once to nearest with ties to
// even. Compared with the core's Extended.
namespace vorlane::reference {

class ExtendedArithmetic {
 public:
  // Draws operands and one operation (+, -, *, /, square root, arc tangent, or reading
  // decimal digits), works it out both ways and describes the difference, if any.
  std::string Compare(fuzz::TextGenerator &random);
};

}  // namespace vorlane::reference

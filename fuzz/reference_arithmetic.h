// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz_case.h"
#include "text_generator.h"

// The x87 double-extended format's arithmetic on MPFR: 64-bit precision, the format's
// exponent range with its subnormals, each result rounded once to nearest with ties to
// even. The answers the core's Extended is checked against.
namespace vorlane::reference {

// Draws operands and one operation (+, -, *, /, square root, arc tangent, or reading
// decimal digits) and works out every result allowed: the correctly rounded one, and for
// the arc tangent its neighbours too.
fuzz::FuzzCase DrawArithmetic(fuzz::TextGenerator &random);

// MPFR keeps constants such as pi for each thread; a thread that is done gives them back.
void FreeThreadCaches();

}  // namespace vorlane::reference

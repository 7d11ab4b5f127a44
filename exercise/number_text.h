// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "real.h"

namespace vorlane {

// Texts are UTF-8. The decimal separator is one character, given by the caller as read
// from the user's regional settings; nothing here looks at the C library's locale.

// Reads what a user typed as a number: the first 63 characters, optional leading and
// trailing spaces, an optional sign, digits with an optional separator, an optional
// exponent. No value when the text is not a number or too large for a Real.
std::optional<Real> ReadNumber(std::string_view text, std::string_view separator);

// Fixed-point text with exactly `decimals` decimals: 18 significant digits first, then
// rounded to the decimals with ties away from zero; exponent form from 10^18 on.
std::string FixedText(const Extended &value, int decimals, std::string_view separator);
// FixedText with no decimals: the whole number a value is shown as, ties away from zero,
// such as the whole degrees of an angle or a coordinate of a crossing point. The
// separator appears only in the exponent form.
std::string WholeText(const Extended &value, std::string_view separator);

}  // namespace vorlane

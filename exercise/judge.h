// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "real.h"

namespace vorlane {

// How a typed answer to an exercise is judged, wherever it was typed: in the window or
// on a marked sheet.
struct Verdict {
  enum class Kind { Right, Miss, NotANumber };
  Kind kind = Kind::NotANumber;
  Real Distance;  // from the answer to the crossing point; 0 unless both were numbers
};

// Both entries as read by ReadNumber, nothing for one that is not a number. A hit needs
// the distance to be exactly 0. Throws FloatingPointOverflow when the distance is too
// large for a Real, as storing it does.
Verdict Judge(const TXYPoint &CrossPoint, const std::optional<Real> &GuessX,
              const std::optional<Real> &GuessY);

// "Right! Well Done!!", "You are within 1.4 of the answer" or "Your X or Y isn't a number."
std::string VerdictText(const Verdict &verdict, std::string_view separator);

// What the error box says of a failure that stops a check, as the platform's default box
// does: its message with a full stop appended ("Floating point overflow.").
std::string FailureText(const std::exception &failure);

}  // namespace vorlane

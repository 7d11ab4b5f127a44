// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge.h"

namespace vorlane {

Verdict Judge(const Exercise &exercise, const std::optional<Real> &GuessX,
              const std::optional<Real> &GuessY) {
  if (!GuessX || !GuessY) return {Verdict::Kind::NotANumber, Real()};
  const Real Distance = exercise.Distance(*GuessX, *GuessY);
  return {Distance == 0 ? Verdict::Kind::Right : Verdict::Kind::Miss, Distance};
}

std::string VerdictText(const Verdict &verdict, std::string_view separator) {
  switch (verdict.kind) {
    case Verdict::Kind::Right:
      return "Right! Well Done!!";
    case Verdict::Kind::Miss:
      return "You are within " + DistanceText(verdict.Distance, separator) + " of the answer";
    case Verdict::Kind::NotANumber:
      break;
  }
  return "Your X or Y isn't a number.";
}

}  // namespace vorlane

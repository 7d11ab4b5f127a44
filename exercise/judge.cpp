// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge.h"

#include "exercise.h"
#include "form_texts.h"

namespace vorlane {

Verdict Judge(const TXYPoint &CrossPoint, const std::optional<Real> &GuessX,
              const std::optional<Real> &GuessY) {
  // Must come before the entries are dereferenced below. The distance here is only a filler, so
  // callers go by the kind.
  if (!GuessX || !GuessY) return {Verdict::Kind::NotANumber, Real()};
  // Qualified because the variable being declared already hides the function of the same name.
  const Real Distance = vorlane::Distance(CrossPoint, *GuessX, *GuessY);
  return {Distance == 0 ? Verdict::Kind::Right : Verdict::Kind::Miss, Distance};
}

std::string VerdictText(const Verdict &verdict, std::string_view separator) {
  switch (verdict.kind) {
    case Verdict::Kind::Right:
      return std::string(kHitText);
    case Verdict::Kind::Miss:
      return MissText(DistanceText(verdict.Distance, separator));
    case Verdict::Kind::NotANumber:
      // Leaves the switch for the return below, which also ends the function for any other value.
      break;
  }
  return std::string(kNotANumberText);
}

std::string FailureText(const std::exception &failure) {
  return std::string(failure.what()) + ".";
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_texts.h"

#include "exercise.h"

namespace vorlane::sheets {

std::string SlipGroupText(Slip slip) {
  switch (slip) {
    case Slip::Right:
      return "Right";
    case Slip::AnglesSwapped:
      return "Drew the angles at the wrong points, BAC at B and ABD at A";
    case Slip::XYSwapped:
      return "Wrote X and Y the wrong way round";
    case Slip::OtherScaleAtA:
      return "Read BAC on the protractor's other scale";
    case Slip::OtherScaleAtB:
      return "Read ABD on the protractor's other scale";
    case Slip::Close:
      return "Within a square of the crossing: drawing slips";
    case Slip::Off:
      return "Further off, with no slip to name";
    case Slip::NotANumber:
      return "Wrote an answer that is not a number";
    case Slip::Unanswered:
      break;
  }
  return "Left an answer blank";
}

std::string FeedbackText(const MarkedAnswer &answer, std::string_view separator) {
  const std::string away =
      answer.distance ? DistanceText(*answer.distance, separator) + " away" : "far";
  switch (answer.slip) {
    case Slip::Right:
      return "Right.";
    case Slip::AnglesSwapped:
      return "You drew the angles at the wrong points: BAC at B, ABD at A.";
    case Slip::XYSwapped:
      return "You wrote X and Y the wrong way round: X goes across, Y goes up.";
    case Slip::OtherScaleAtA:
      return "You read BAC on the protractor's other scale.";
    case Slip::OtherScaleAtB:
      return "You read ABD on the protractor's other scale.";
    case Slip::Close:
      return "Nearly right: you were " + away + " from where the arms cross.";
    case Slip::Off:
      return "You were " + away + " from where the arms cross: draw both angles again.";
    case Slip::NotANumber:
      return "Your X or Y isn't a number.";
    case Slip::Unanswered:
      break;
  }
  return "Not answered.";
}

}  // namespace vorlane::sheets

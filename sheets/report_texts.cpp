// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_texts.h"

#include "exercise.h"

namespace vorlane::sheets {

using catalogue::Say;

catalogue::Message SlipGroupText(Slip slip) {
  switch (slip) {
    case Slip::Right:
      return Say("Right");
    case Slip::AnglesSwapped:
      // TRANSLATORS: this and the ones after it head the report's re-teach groups: what the
      // pupils listed under it did. BAC and ABD are the angles' names, A and B the points.
      return Say("Drew the angles at the wrong points, BAC at B and ABD at A");
    case Slip::XYSwapped:
      return Say("Wrote X and Y the wrong way round");
    case Slip::OtherScaleAtA:
      return Say("Read BAC on the protractor's other scale");
    case Slip::OtherScaleAtB:
      return Say("Read ABD on the protractor's other scale");
    case Slip::Close:
      // TRANSLATORS: a square of the squared paper; slips of the pencil or protractor.
      return Say("Within a square of the crossing: drawing slips");
    case Slip::Off:
      return Say("Further off, with no slip to name");
    case Slip::NotANumber:
      return Say("Wrote an answer that is not a number");
    case Slip::Unanswered:
      break;
  }
  return Say("Left an answer blank");
}

catalogue::Message FeedbackText(const MarkedAnswer &answer, std::string_view separator) {
  switch (answer.slip) {
    case Slip::Right:
      // TRANSLATORS: this and the ones after it are told to the pupil, one an exercise, on
      // the feedback slip the teacher cuts out and hands back: speak to the pupil as the
      // sheet does.
      return Say("Right.");
    case Slip::AnglesSwapped:
      return Say("You drew the angles at the wrong points: BAC at B, ABD at A.");
    case Slip::XYSwapped:
      return Say("You wrote X and Y the wrong way round: X goes across, Y goes up.");
    case Slip::OtherScaleAtA:
      return Say("You read BAC on the protractor's other scale.");
    case Slip::OtherScaleAtB:
      return Say("You read ABD on the protractor's other scale.");
    case Slip::Close:
      if (!answer.distance) break;
      // TRANSLATORS: %1 is the distance in centimetres, as "1.0" (or "1,0").
      return Say("Nearly right: you were %1 away from where the arms cross.",
                 DistanceText(*answer.distance, separator));
    case Slip::Off:
      if (!answer.distance)
        // TRANSLATORS: for an answer too far off to give the distance in numbers.
        return Say("You were far from where the arms cross: draw both angles again.");
      return Say("You were %1 away from where the arms cross: draw both angles again.",
                 DistanceText(*answer.distance, separator));
    case Slip::NotANumber:
      return Say("Your X or Y isn't a number.");
    case Slip::Unanswered:
      return Say("Not answered.");
  }
  return Say("You were far from where the arms cross: draw both angles again.");
}

}  // namespace vorlane::sheets

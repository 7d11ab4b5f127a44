// SPDX-License-Identifier: GPL-3.0-or-later
#include "slip.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "exercise.h"
#include "number_text.h"

namespace vorlane::sheets {

namespace {

// From A to B.
constexpr double kGridWidth = kLengthAB;
constexpr double kGridHeight = 18;
// Room for the rounding of a crossing that lies on the grid's edge.
constexpr double kOnEdge = 1e-9;

// Whether an answer this far from a point is within a drawing slip of it as the verdict
// shows a distance, to a tenth: "within 1.0" is close, whatever the digits beyond.
bool WithinDrawingSlip(Real distance) {
  const auto shown = ReadNumber(DistanceText(distance, "."), ".");
  return shown && static_cast<double>(*shown) <= kDrawingSlip;
}

// In the program's arithmetic, as the verdict's distance; nothing where it is too large.
std::optional<Real> DistanceTo(const TXYPoint &point, Real x, Real y) {
  try {
    return Distance(point, x, y);
  } catch (const FloatingPointOverflow &) {
    return std::nullopt;
  }
}

TXYPoint PointOf(const GridPoint &point) {
  return {Real(Extended(point.x)), Real(Extended(point.y))};
}

}  // namespace

Shade ShadeOf(Slip slip) {
  switch (slip) {
    case Slip::Right:
      return Shade::Right;
    case Slip::AnglesSwapped:
    case Slip::XYSwapped:
    case Slip::OtherScaleAtA:
    case Slip::OtherScaleAtB:
    case Slip::Close:
      return Shade::Near;
    case Slip::Off:
      return Shade::Off;
    case Slip::NotANumber:
      return Shade::NotANumber;
    case Slip::Unanswered:
      break;
  }
  return Shade::None;
}

catalogue::Message SlipLabel(Slip slip) {
  switch (slip) {
    case Slip::Right:
      // TRANSLATORS: this and the eight after it are the slips, the mistakes most likely
      // behind an answer, as the teacher reads them in the marks and the report, in narrow
      // columns; the report's CSV keeps these English words as they are.
      return catalogue::Say("right");
    case Slip::AnglesSwapped:
      return catalogue::Say("angles-swapped");
    case Slip::XYSwapped:
      return catalogue::Say("x-y-swapped");
    case Slip::OtherScaleAtA:
      return catalogue::Say("other-scale-at-A");
    case Slip::OtherScaleAtB:
      return catalogue::Say("other-scale-at-B");
    case Slip::Close:
      return catalogue::Say("close");
    case Slip::Off:
      return catalogue::Say("off");
    case Slip::NotANumber:
      return catalogue::Say("not-a-number");
    case Slip::Unanswered:
      break;
  }
  return catalogue::Say("unanswered");
}

std::string SlipName(Slip slip) {
  return SlipLabel(slip).id;
}

std::optional<GridPoint> ArmsCrossing(int degreesAtA, int degreesAtB) {
  // The arm from A at angle a and the arm from B at angle b, both above AB, meet where
  // the triangle ABP has its third angle 180 − a − b.
  if (degreesAtA + degreesAtB >= 180 || degreesAtA <= 0 || degreesAtB <= 0) return std::nullopt;
  const double a = degreesAtA * std::numbers::pi / 180;
  const double b = degreesAtB * std::numbers::pi / 180;
  const double fromA = kGridWidth * std::sin(b) / std::sin(a + b);
  const GridPoint point{fromA * std::cos(a), fromA * std::sin(a)};
  if (point.x < -kOnEdge || point.x > kGridWidth + kOnEdge || point.y > kGridHeight + kOnEdge)
    return std::nullopt;
  return point;
}

OtherScalePoints OtherScaleCrossings(int degreesBAC, int degreesABD) {
  OtherScalePoints points;
  if (degreesBAC != 90) points.atA = ArmsCrossing(180 - degreesBAC, degreesABD);
  if (degreesABD != 90) points.atB = ArmsCrossing(degreesBAC, 180 - degreesABD);
  return points;
}

Slip ClassifySlip(const TXYPoint &crossPoint, const OtherScalePoints &otherScale,
                  const TypedAnswer &answer) {
  if (answer.blank) return Slip::Unanswered;
  if (answer.verdict.kind == Verdict::Kind::NotANumber || !answer.x || !answer.y)
    return Slip::NotANumber;
  if (answer.verdict.kind == Verdict::Kind::Right) return Slip::Right;
  const Real x = *answer.x;
  const Real y = *answer.y;
  // Where the pupil's drawing would have put the answer, slip by slip; on a tie (the
  // mirror of a crossing on the middle line is the crossing itself) the first.
  std::vector<std::pair<Slip, TXYPoint>> explanations{
      {Slip::Close, crossPoint},
      {Slip::AnglesSwapped, {Real(Extended(kGridWidth) - crossPoint.X), crossPoint.Y}},
      {Slip::XYSwapped, {crossPoint.Y, crossPoint.X}}};
  if (otherScale.atA) explanations.emplace_back(Slip::OtherScaleAtA, PointOf(*otherScale.atA));
  if (otherScale.atB) explanations.emplace_back(Slip::OtherScaleAtB, PointOf(*otherScale.atB));
  std::optional<std::pair<Slip, Real>> nearest;
  for (const auto &[slip, point] : explanations) {
    const auto distance = DistanceTo(point, x, y);
    if (distance && WithinDrawingSlip(*distance) && (!nearest || *distance < nearest->second))
      nearest.emplace(slip, *distance);
  }
  return nearest ? nearest->first : Slip::Off;
}

}  // namespace vorlane::sheets

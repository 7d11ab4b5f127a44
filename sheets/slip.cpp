// SPDX-License-Identifier: GPL-3.0-or-later
#include "slip.h"

#include <cmath>
#include <numbers>

#include "exercise.h"

namespace vorlane::sheets {

namespace {

// From A to B.
constexpr double kGridWidth = kLengthAB;
constexpr double kGridHeight = 18;
// Room for the rounding of a crossing that lies on the grid's edge.
constexpr double kOnEdge = 1e-9;

bool Within(const GridPoint &point, Real x, Real y) {
  return std::hypot(point.x - static_cast<double>(x), point.y - static_cast<double>(y)) <=
         kDrawingSlip;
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

std::string SlipName(Slip slip) {
  switch (slip) {
    case Slip::Right:
      return "right";
    case Slip::AnglesSwapped:
      return "angles-swapped";
    case Slip::XYSwapped:
      return "x-y-swapped";
    case Slip::OtherScaleAtA:
      return "other-scale-at-A";
    case Slip::OtherScaleAtB:
      return "other-scale-at-B";
    case Slip::Close:
      return "close";
    case Slip::Off:
      return "off";
    case Slip::NotANumber:
      return "not-a-number";
    case Slip::Unanswered:
      break;
  }
  return "unanswered";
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
  if (x == kGridWidth - crossPoint.X && y == crossPoint.Y) return Slip::AnglesSwapped;
  if (x == crossPoint.Y && y == crossPoint.X) return Slip::XYSwapped;
  if (otherScale.atA && Within(*otherScale.atA, x, y)) return Slip::OtherScaleAtA;
  if (otherScale.atB && Within(*otherScale.atB, x, y)) return Slip::OtherScaleAtB;
  if (answer.verdict.Distance <= kDrawingSlip) return Slip::Close;
  return Slip::Off;
}

}  // namespace vorlane::sheets

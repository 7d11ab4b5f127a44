// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include <chrono>

#include "number_text.h"

namespace vorlane {

namespace {

using namespace literals;

Extended AngleInDegrees(const Extended &rise, const Extended &run) {
  static const Extended kDegreesPerRadian = 57.295779513082320876798154814105170_ext;
  if (run == 0) return 90;
  return Atan(rise / run) * kDegreesPerRadian;
}

}  // namespace

std::uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

TXYPoint Exercise::PickCrossPoint() {
  const int x = std::uniform_int_distribution<int>(0, 20)(generator_);
  const int y = std::uniform_int_distribution<int>(0, 9)(generator_) + 5;
  return {Real(x), Real(y)};
}

void Exercise::ComputeAngles() {
  AngleBAC = Real(AngleInDegrees(CrossPoint.Y - PointA.Y, CrossPoint.X - PointA.X));
  AngleABD = Real(AngleInDegrees(CrossPoint.Y - PointB.Y, PointB.X - CrossPoint.X));
}

Real Exercise::Distance(Real GuessX, Real GuessY) const {
  const Extended dx = CrossPoint.X - GuessX;
  const Extended dy = CrossPoint.Y - GuessY;
  return Real(Sqrt(dx * dx + dy * dy));
}

std::string AngleText(std::string_view Name, Real Angle, std::string_view separator) {
  return "Draw " + std::string(Name) + " " + FixedText(Angle, 0, separator) + " degrees";
}

std::string DistanceText(Real D, std::string_view separator) {
  return FixedText(D, 1, separator);
}

}  // namespace vorlane

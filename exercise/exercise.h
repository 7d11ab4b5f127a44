// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "real.h"

namespace vorlane {

// A seed taken from the time of day, for runs that a user has not asked to repeat.
std::uint32_t ClockSeed();

// How far B stands from A along the base line, in centimetres: the width of the grid that
// the pupil's paper needs.
inline constexpr int kLengthAB = 20;

// One exercise on the pupil's paper: A and B on the base line, the hidden crossing
// point, and the two angles the pupil is asked to draw.
class Exercise {
 public:
  TXYPoint PointA;
  TXYPoint PointB;
  TXYPoint CrossPoint;
  Real AngleBAC;
  Real AngleABD;

  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  void SeedFromClock() { Seed(ClockSeed()); }

  // A at (0, 0) and B at (kLengthAB, 0), where start-up places them for the life of the
  // program.
  void PlacePoints();

  // X from 0 to 20, then Y from 5 to 14, each a uniformly drawn whole number.
  TXYPoint PickCrossPoint();
  // Sets AngleBAC and AngleABD from PointA, PointB and CrossPoint.
  void ComputeAngles();

 private:
  std::mt19937 generator_;
};

// How far a typed point lies from the crossing point.
Real Distance(const TXYPoint &CrossPoint, Real GuessX, Real GuessY);

// "Draw BAC 34 degrees": the angle rounded to whole degrees for display only.
std::string AngleText(std::string_view Name, Real Angle, std::string_view separator);
// The whole degrees that AngleText shows for an angle of an exercise (0 to 90 degrees).
int ShownDegrees(Real Angle);
// The distance to one decimal, as the miss message shows it.
std::string DistanceText(Real D, std::string_view separator);

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include <charconv>
#include <ctime>

#include "number_text.h"

namespace vorlane {

namespace {

using namespace literals;

// A whole number from 0 to count - 1 from the generator's next draws: the high half of
// draw × count, drawing again where that would favour some numbers. This is Lemire's
// method, which GNU's library uses for std::uniform_int_distribution; the distribution
// itself differs between libraries, and exercises must not.
int Below(std::mt19937 &generator, std::uint32_t count) {
  const auto draw = [&] {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(generator())) * count;
  };
  std::uint64_t product = draw();
  if (static_cast<std::uint32_t>(product) < count) {
    const std::uint32_t threshold = (0u - count) % count;
    while (static_cast<std::uint32_t>(product) < threshold) product = draw();
  }
  return static_cast<int>(product >> 32);
}

Extended AngleInDegrees(const Extended &rise, const Extended &run) {
  static const Extended kDegreesPerRadian = 57.295779513082320876798154814105170_ext;
  if (run == 0) return 90;
  return Atan(rise / run) * kDegreesPerRadian;
}

}  // namespace

std::uint32_t ClockSeed() {
  // The wall clock in microseconds. Read with timespec_get rather than system_clock, whose
  // error path (a system_error and its message) would bring printf into the WebAssembly
  // build.
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(now.tv_sec) * 1'000'000 +
                                    now.tv_nsec / 1000);
}

TXYPoint Exercise::PickCrossPoint() {
  const int x = Below(generator_, 21);
  const int y = Below(generator_, 10) + 5;
  return {Real(x), Real(y)};
}

void Exercise::PlacePoints() {
  PointA = {Real(0), Real(0)};
  PointB = {Real(kLengthAB), Real(0)};
}

void Exercise::ComputeAngles() {
  AngleBAC = Real(AngleInDegrees(CrossPoint.Y - PointA.Y, CrossPoint.X - PointA.X));
  AngleABD = Real(AngleInDegrees(CrossPoint.Y - PointB.Y, PointB.X - CrossPoint.X));
}

Real Distance(const TXYPoint &CrossPoint, Real GuessX, Real GuessY) {
  const Extended dx = CrossPoint.X - GuessX;
  const Extended dy = CrossPoint.Y - GuessY;
  return Real(Sqrt(dx * dx + dy * dy));
}

std::string AngleText(std::string_view Name, Real Angle, std::string_view separator) {
  return "Draw " + std::string(Name) + " " + WholeText(Angle, separator) + " degrees";
}

int ShownDegrees(Real Angle) {
  const std::string text = WholeText(Angle, ".");
  int degrees = 0;
  std::from_chars(text.data(), text.data() + text.size(), degrees);
  return degrees;
}

std::string DistanceText(Real D, std::string_view separator) {
  return FixedText(D, 1, separator);
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
// How long the core takes for what a check does: reading typed numbers, the distance, and
// the angles of a new exercise. Each is timed in rounds and the median round reported, in
// nanoseconds a call. Usage: core_speed [ROUNDS]   (default 15)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exercise.h"
#include "number_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// What pupils type, and the long texts a hostile tester does.
const std::vector<std::string> kTyped = {
    "12",
    "7.25",
    "-3.5",
    "19.999",
    "0",
    "14.0",
    "  8.5  ",
    "1e1",
    "3.000000000001",
    "0.00000000000000009651537027585704988843041191510806671125670622663",
    "123456789012345678901234567890123456789.5e-20",
    "1.7e38",
    "2.5E-30"};

volatile long sink;

template <typename Work>
double MedianNanoseconds(int rounds, long calls, Work work) {
  std::vector<double> perCall;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) work(i);
    perCall.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                      calls);
  }
  std::sort(perCall.begin(), perCall.end());
  return perCall[perCall.size() / 2];
}

}  // namespace

int main(int argc, char *argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  const double reading = MedianNanoseconds(rounds, 100000, [](long i) {
    const auto value = vorlane::ReadNumber(kTyped[i % kTyped.size()], ".");
    sink = sink + (value ? 1 : 0);
  });

  vorlane::Exercise exercise;
  exercise.PlacePoints();
  exercise.CrossPoint = {vorlane::Real(12), vorlane::Real(8)};
  std::vector<vorlane::Real> guesses;
  for (const std::string &text : kTyped)
    if (const auto value = vorlane::ReadNumber(text, ".")) guesses.push_back(*value);
  const double distance = MedianNanoseconds(rounds, 100000, [&](long i) {
    const vorlane::Real d = vorlane::Distance(exercise.CrossPoint, guesses[i % guesses.size()],
                                              guesses[(i / 7) % guesses.size()]);
    sink = sink + (d == exercise.CrossPoint.X ? 1 : 0);
  });

  exercise.Seed(2024);
  const double angles = MedianNanoseconds(rounds, 20000, [&](long) {
    exercise.CrossPoint = exercise.PickCrossPoint();
    exercise.ComputeAngles();
  });

  std::printf("%-28s %10s\n", "core work", "ns a call");
  std::printf("%-28s %10.0f\n", "reading a typed number", reading);
  std::printf("%-28s %10.0f\n", "distance of a guess", distance);
  std::printf("%-28s %10.0f\n", "angles of a new exercise", angles);
  return 0;
}

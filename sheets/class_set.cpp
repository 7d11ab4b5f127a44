// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_set.h"

#include <algorithm>

#include "exercise.h"
#include "set_code.h"

namespace vorlane::sheets {

namespace {

bool SamePoint(const TXYPoint &a, const TXYPoint &b) {
  return a.X == b.X && a.Y == b.Y;
}

}  // namespace

ClassSet MakeClassSet(const SetOptions &options) {
  Exercise exercise;
  exercise.PlacePoints();
  exercise.Seed(options.seed);

  ClassSet set{options, {}};
  set.sheets.reserve(static_cast<std::size_t>(options.pupils));
  for (int number = 1; number <= options.pupils; ++number) {
    Sheet sheet{number, {}};
    sheet.exercises.reserve(static_cast<std::size_t>(options.exercises));
    while (static_cast<int>(sheet.exercises.size()) < options.exercises) {
      const TXYPoint point = exercise.PickCrossPoint();
      const bool repeats =
          std::any_of(sheet.exercises.begin(), sheet.exercises.end(),
                      [&](const auto &e) { return SamePoint(e.CrossPoint, point); });
      if (repeats) continue;
      exercise.CrossPoint = point;
      exercise.ComputeAngles();
      // Whole degrees, so no decimal separator is ever written.
      sheet.exercises.push_back({point, exercise.AngleBAC, exercise.AngleABD,
                                 AngleText("BAC", exercise.AngleBAC, "."),
                                 AngleText("ABD", exercise.AngleABD, ".")});
    }
    set.sheets.push_back(std::move(sheet));
  }
  return set;
}

std::string PaperName(Paper paper) {
  return paper == Paper::Letter ? "letter" : "a4";
}

std::string PaperTitle(Paper paper) {
  return paper == Paper::Letter ? "US Letter" : "A4";
}

std::string LayoutName(Layout layout) {
  return layout == Layout::OnePerPage ? "one-per-page" : "all-on-one";
}

std::string LayoutTitle(Layout layout) {
  return layout == Layout::OnePerPage ? "One exercise per page" : "All exercises on one page";
}

std::string SetCodeText(const SetOptions &options) {
  if (options.seed >= kCodeSeeds) return std::to_string(options.seed);
  return EncodeSetCode({options.seed, options.pupils, options.exercises});
}

std::string RepeatCommand(const SetOptions &options) {
  std::string command = "vorlane-sheets --code " + SetCodeText(options);
  if (options.seed >= kCodeSeeds)
    command += " --pupils " + std::to_string(options.pupils) + " --exercises " +
               std::to_string(options.exercises);
  command += " --paper " + PaperName(options.paper);
  if (options.layout != Layout::AllOnOne) command += " --layout " + LayoutName(options.layout);
  return command;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_set.h"

#include <algorithm>
#include <array>
#include <optional>

#include "exercise.h"
#include "set_code.h"

namespace vorlane::sheets {

namespace {

bool SamePoint(const TXYPoint &a, const TXYPoint &b) {
  return a.X == b.X && a.Y == b.Y;
}

// A crossing point always has the same angles and texts, and the arc tangents are most of the
// time a large set takes: each of the points a set can hold is worked out once.
class Crossings {
 public:
  explicit Crossings(Exercise &exercise) : exercise_(exercise) {}

  const SheetExercise &At(const TXYPoint &point) {
    const auto x = static_cast<std::size_t>(static_cast<int>(point.X));
    const auto y = static_cast<std::size_t>(static_cast<int>(point.Y));
    std::optional<SheetExercise> &known = known_[y * kColumns + x];
    if (!known) {
      exercise_.CrossPoint = point;
      exercise_.ComputeAngles();
      // Whole degrees, so no decimal separator is ever written.
      known = SheetExercise{point, exercise_.AngleBAC, exercise_.AngleABD,
                            AngleText("BAC", exercise_.AngleBAC, "."),
                            AngleText("ABD", exercise_.AngleABD, ".")};
    }
    return *known;
  }

 private:
  // Every whole point from A up to B's X and 14 squares up holds the crossings drawn.
  static constexpr std::size_t kColumns = 21;
  static constexpr std::size_t kRows = 15;
  Exercise &exercise_;
  std::array<std::optional<SheetExercise>, kColumns * kRows> known_;
};

}  // namespace

ClassSet MakeClassSet(const SetOptions &options) {
  Exercise exercise;
  exercise.PlacePoints();
  exercise.Seed(options.seed);

  Crossings crossings(exercise);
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
      sheet.exercises.push_back(crossings.At(point));
    }
    set.sheets.push_back(std::move(sheet));
  }
  return set;
}

std::string PaperName(Paper paper) {
  return paper == Paper::Letter ? "letter" : "a4";
}

catalogue::Message PaperTitle(Paper paper) {
  // TRANSLATORS: the paper sizes' names, in the sheets window's choice and on the key.
  return paper == Paper::Letter ? catalogue::Say("US Letter") : catalogue::Say("A4");
}

std::string LayoutName(Layout layout) {
  return layout == Layout::OnePerPage ? "one-per-page" : "all-on-one";
}

catalogue::Message LayoutTitle(Layout layout) {
  return layout == Layout::OnePerPage ? catalogue::Say("One exercise per page")
                                      : catalogue::Say("All exercises on one page");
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

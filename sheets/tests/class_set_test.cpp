// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "exercise.h"

namespace vorlane::sheets {
namespace {

// Checks that a set of sheets is fixed by its options: counts, distinct points, ranges, angle
// texts and the command that makes the set again. Options built here go to `MakeClassSet`, and the
// points of the result are compared as pairs of doubles from `Point`. Two tests use the `Exercise`
// class as the reference, one for the angles and one for the order of the random draws.
SetOptions Options(int pupils, int exercises, std::uint32_t seed) {
  SetOptions options;
  options.pupils = pupils;
  options.exercises = exercises;
  options.seed = seed;
  return options;
}

std::pair<double, double> Point(const SheetExercise &exercise) {
  return {static_cast<double>(exercise.CrossPoint.X), static_cast<double>(exercise.CrossPoint.Y)};
}

// The largest set allowed is the hardest for distinct points: x has 21 whole values and y has 10,
// so a sheet draws from 210 points.
TEST(MakeClassSet, GivesEveryPupilASheetOfDistinctPointsInTheProgramsRanges) {
  const ClassSet set = MakeClassSet(Options(kMaxPupils, kMaxExercises, 77));
  ASSERT_EQ(set.sheets.size(), std::size_t(kMaxPupils));
  for (std::size_t i = 0; i < set.sheets.size(); ++i) {
    const Sheet &sheet = set.sheets[i];
    EXPECT_EQ(sheet.number, static_cast<int>(i) + 1);
    ASSERT_EQ(sheet.exercises.size(), std::size_t(kMaxExercises));
    // Made afresh for each sheet, as two sheets may share a point.
    std::set<std::pair<double, double>> points;
    for (const SheetExercise &exercise : sheet.exercises) {
      const auto [x, y] = Point(exercise);
      EXPECT_TRUE(x == std::floor(x) && x >= 0 && x <= 20) << x;
      EXPECT_TRUE(y == std::floor(y) && y >= 5 && y <= 14) << y;
      points.insert({x, y});
    }
    // A set drops duplicates, so one repeated point would leave it smaller than the list of
    // exercises.
    EXPECT_EQ(points.size(), sheet.exercises.size()) << "sheet " << sheet.number;
  }
}

TEST(MakeClassSet, ShowsTheAnglesAsTheProgramDoesForEachPoint) {
  const ClassSet set = MakeClassSet(Options(20, 10, 5));
  Exercise program;
  program.PointA = {Real(0), Real(0)};
  program.PointB = {Real(20), Real(0)};
  for (const Sheet &sheet : set.sheets) {
    for (const SheetExercise &exercise : sheet.exercises) {
      // The point must be in place before `ComputeAngles`, whose results the checks below read.
      program.CrossPoint = exercise.CrossPoint;
      program.ComputeAngles();
      EXPECT_EQ(exercise.bacText, AngleText("BAC", program.AngleBAC, "."));
      EXPECT_EQ(exercise.abdText, AngleText("ABD", program.AngleABD, "."));
      EXPECT_EQ(static_cast<double>(exercise.AngleBAC), static_cast<double>(program.AngleBAC));
    }
  }
}

// The set takes its points from the program's own draws, skipping only repeats.
TEST(MakeClassSet, DrawsThePointsThatThePickerGivesForTheSeed) {
  const ClassSet set = MakeClassSet(Options(3, 10, 2024));
  Exercise picker;
  // Seeded once for the whole set: each sheet's draws go on from where the sheet before left off.
  picker.Seed(2024);
  for (const Sheet &sheet : set.sheets) {
    std::set<std::pair<double, double>> onSheet;
    for (const SheetExercise &exercise : sheet.exercises) {
      std::pair<double, double> drawn;
      // A repeat is thrown away but still uses up a draw. Skipping in any other way would shift
      // all the points after it.
      do {
        const TXYPoint point = picker.PickCrossPoint();
        drawn = {static_cast<double>(point.X), static_cast<double>(point.Y)};
      } while (onSheet.count(drawn));
      onSheet.insert(drawn);
      EXPECT_EQ(Point(exercise), drawn);
    }
  }
}

TEST(MakeClassSet, TheSameOptionsGiveTheSameSetAndAnotherSeedAnother) {
  const ClassSet first = MakeClassSet(Options(30, 5, 1234));
  const ClassSet again = MakeClassSet(Options(30, 5, 1234));
  const ClassSet other = MakeClassSet(Options(30, 5, 1235));
  bool differs = false;
  for (std::size_t s = 0; s < first.sheets.size(); ++s) {
    for (std::size_t e = 0; e < first.sheets[s].exercises.size(); ++e) {
      EXPECT_EQ(Point(first.sheets[s].exercises[e]), Point(again.sheets[s].exercises[e]));
      // One difference anywhere is enough, since two seeds can still agree on single points.
      differs |= Point(first.sheets[s].exercises[e]) != Point(other.sheets[s].exercises[e]);
    }
  }
  EXPECT_TRUE(differs);
}

TEST(RepeatCommand, NamesTheCodeAndWhatTheCodeDoesNotCarry) {
  SetOptions options = Options(30, 5, 1234);
  options.paper = Paper::Letter;
  // The counts 30 and 5 are absent because the code carries them; the layout is absent while it is
  // the default.
  EXPECT_EQ(RepeatCommand(options), "vorlane-sheets --code EZN2-NSKA --paper letter");
  options.layout = Layout::OnePerPage;
  EXPECT_EQ(RepeatCommand(options),
            "vorlane-sheets --code EZN2-NSKA --paper letter --layout one-per-page");
  // An old seed too large for a code is given as it is, with the counts.
  SetOptions old = Options(12, 10, 3000000000u);
  EXPECT_EQ(SetCodeText(old), "3000000000");
  // No paper was set here, so `a4` is the default, and it is spelled out all the same.
  EXPECT_EQ(RepeatCommand(old),
            "vorlane-sheets --code 3000000000 --pupils 12 --exercises 10 --paper a4");
}

}  // namespace
}  // namespace vorlane::sheets

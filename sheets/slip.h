// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "judge.h"
#include "message.h"
#include "real.h"

namespace vorlane::sheets {

// The mistake most likely behind an answer.
enum class Slip {
  Right,
  AnglesSwapped,  // BAC drawn at B and ABD at A: the mirror image (20 − X, Y)
  XYSwapped,      // (Y, X)
  OtherScaleAtA,  // 180° minus the angle, read on the protractor's other scale at A
  OtherScaleAtB,
  Close,  // within a drawing slip of the crossing point
  Off,
  NotANumber,
  Unanswered,  // stays the last: kSlips is checked up to it
};
inline constexpr Slip kSlips[] = {Slip::Right,         Slip::AnglesSwapped, Slip::XYSwapped,
                                  Slip::OtherScaleAtA, Slip::OtherScaleAtB, Slip::Close,
                                  Slip::Off,           Slip::NotANumber,    Slip::Unanswered};
// Every slip once, in the enum's order: the marks count each slip at its number.
static_assert(
    [] {
      int next = 0;
      for (const Slip slip : kSlips)
        if (static_cast<int>(slip) != next++) return false;
      return next == static_cast<int>(Slip::Unanswered) + 1;
    }(),
    "kSlips must list every Slip, in order");

// How far an answer may lie from where the drawn arms cross and still be read from them,
// as the verdict shows the distance, to a tenth.
inline constexpr double kDrawingSlip = 1.0;

// The slip in words, to be worded in the teacher's language; its English is the slip's name.
catalogue::Message SlipLabel(Slip slip);
// "angles-swapped", as the report's CSV names it in every language.
std::string SlipName(Slip slip);

// How the marking tables shade an answer: right; a slip that lies near the answer, or one a
// pupil can mend by drawing again; off; not a number. An unanswered one is not shaded.
enum class Shade { None, Right, Near, Off, NotANumber };
Shade ShadeOf(Slip slip);

// Where the two arms cross on the grid (0 to 20 across, 0 to 18 up) when drawn at the
// angles shown, in whole degrees, at A and at B; nothing when they cross elsewhere.
struct GridPoint {
  double x = 0;
  double y = 0;
};
std::optional<GridPoint> ArmsCrossing(int degreesAtA, int degreesAtB);

// What the pupil would have read had one angle been taken from the other scale; nothing
// where those arms do not cross on the grid or the other scale reads the same (90°).
struct OtherScalePoints {
  std::optional<GridPoint> atA;
  std::optional<GridPoint> atB;
};
OtherScalePoints OtherScaleCrossings(int degreesBAC, int degreesABD);

// An answer of two cells: nothing typed in either is unanswered; otherwise the verdict
// as judged, and the typed numbers where they are numbers.
struct TypedAnswer {
  bool blank = false;
  Verdict verdict;
  std::optional<Real> x;
  std::optional<Real> y;
};
// Right, or else the nearest of the points that close, the swaps and the other scales put
// the answer at, within kDrawingSlip of it, or else off. Where two are as near (the mirror
// of a crossing on the middle line is the crossing itself), close, then the enum's order.
Slip ClassifySlip(const TXYPoint &crossPoint, const OtherScalePoints &otherScale,
                  const TypedAnswer &answer);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <ostream>
#include <string>

#include "font_face.h"
#include "page_items.h"
#include "text_measure.h"

namespace vorlane::sheets {

// The room an item of a laid-out page takes, in millimetres from the page's top-left
// corner, and what it is, for the message of a test that finds it out of place.
struct Box {
  double left, top, right, bottom;
  std::string what;
};

inline constexpr double kSlack = 1e-9;

inline bool Overlap(const Box &a, const Box &b) {
  return a.left < b.right - kSlack && b.left < a.right - kSlack && a.top < b.bottom - kSlack &&
         b.top < a.bottom - kSlack;
}

inline bool Inside(const Box &inner, const Box &outer) {
  return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
         inner.top >= outer.top - kSlack && inner.bottom <= outer.bottom + kSlack;
}

inline std::ostream &operator<<(std::ostream &out, const Box &box) {
  return out << box.what << " at (" << box.left << ", " << box.top << ")-(" << box.right << ", "
             << box.bottom << ")";
}

// A text's box: its measured width, and the height of its font above and below the baseline.
inline Box BoxOf(const TextItem &text) {
  const FontFace &face = FaceOf(text.face, text.bold);
  return {text.x, text.y - face.AscentMm(text.points),
          text.x + TextWidthMm(text.text, text.points, text.bold),
          text.y + face.DescentMm(text.points), "text '" + text.text + "'"};
}

// A line's box: its width across it, and flat ends that reach no further than its ends.
inline Box BoxOf(const LineItem &line) {
  const double half = line.widthMm / 2;
  const double across = line.y1 == line.y2 ? 0 : half;
  const double up = line.x1 == line.x2 ? 0 : half;
  return {std::min(line.x1, line.x2) - across, std::min(line.y1, line.y2) - up,
          std::max(line.x1, line.x2) + across, std::max(line.y1, line.y2) + up,
          "line at " + std::to_string(line.x1) + ", " + std::to_string(line.y1)};
}

inline Box BoxOf(const RectangleItem &bar) {
  return {bar.x, bar.y, bar.x + bar.width, bar.y + bar.height,
          "bar at " + std::to_string(bar.x) + ", " + std::to_string(bar.y)};
}

inline Box BoxOf(const FrameItem &frame) {
  return {frame.x, frame.y, frame.x + frame.width, frame.y + frame.height,
          "box at " + std::to_string(frame.x) + ", " + std::to_string(frame.y)};
}

inline Box BoxOf(const DotItem &dot) {
  return {dot.x - dot.radiusMm, dot.y - dot.radiusMm, dot.x + dot.radiusMm, dot.y + dot.radiusMm,
          "dot"};
}

}  // namespace vorlane::sheets

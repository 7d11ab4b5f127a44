// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane::sheets {

// The size, from `points` down to `least`, at which a text `wide` millimetres at `points`
// fits in `width`.
double Shrunk(double wide, double points, double width, double least);
double FittedPoints(std::string_view text, double points, bool bold, double width, double least);

// `text` broken at the space that leaves its longer line the shortest, the spaces at the
// break left out; or on its one line where no break makes it narrower.
std::vector<std::string> TwoLines(const std::string &text, double points, bool bold);

// A text in a cell `width` wide: on one line, shrunk from `points` as far as `least`; or
// where it would need less, over two lines at the size at which the longer fits, never
// below `least`.
struct CellText {
  std::vector<std::string> lines;
  double points;
};
CellText FittedInCell(const std::string &text, double points, bool bold, double width,
                      double least);

}  // namespace vorlane::sheets

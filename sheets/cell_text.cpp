// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_text.h"

#include <algorithm>

#include "page_drawing.h"

namespace vorlane::sheets {

// Fits text to a cell by measuring its width at the full size and scaling the size in proportion,
// with a floor. FittedInCell tries one line first and calls TwoLines only when that floor would be
// passed.
double Shrunk(double wide, double points, double width, double least) {
  return wide <= width ? points : std::max(least, points * width / wide);
}

double FittedPoints(std::string_view text, double points, bool bold, double width, double least) {
  return Shrunk(PageDrawing::TextWidth(text, points, bold), points, width, least);
}

std::vector<std::string> TwoLines(const std::string &text, double points, bool bold) {
  std::vector<std::string> best{text};
  double bestWide = PageDrawing::TextWidth(text, points, bold);
  for (std::size_t space = text.find(' '); space != std::string::npos;
       space = text.find(' ', space + 1)) {
    // Both searches skip a whole run of spaces; a leading or trailing run leaves one side empty
    // and is no break.
    const std::size_t firstEnd = text.find_last_not_of(' ', space);
    const std::size_t secondStart = text.find_first_not_of(' ', space);
    if (firstEnd == std::string::npos || secondStart == std::string::npos) continue;
    std::string first = text.substr(0, firstEnd + 1);
    std::string second = text.substr(secondStart);
    const double longer = std::max(PageDrawing::TextWidth(first, points, bold),
                                   PageDrawing::TextWidth(second, points, bold));
    // Strictly less, so a tie keeps the earlier break or the unbroken text.
    if (longer < bestWide) {
      bestWide = longer;
      best = {std::move(first), std::move(second)};
    }
  }
  return best;
}

CellText FittedInCell(const std::string &text, double points, bool bold, double width,
                      double least) {
  const double wide = PageDrawing::TextWidth(text, points, bold);
  // With points 10, least 6 and width 30, a text 50 wide stays on one line at 6; one 60 wide is
  // broken.
  if (wide * least <= width * points) return {{text}, Shrunk(wide, points, width, least)};
  CellText broken{TwoLines(text, points, bold), points};
  // Both lines share the smaller size.
  for (const std::string &line : broken.lines)
    broken.points = std::min(broken.points, FittedPoints(line, points, bold, width, least));
  return broken;
}

}  // namespace vorlane::sheets

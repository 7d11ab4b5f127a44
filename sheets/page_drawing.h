// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "page_items.h"

namespace vorlane::sheets {

// Each page as it is finished, in order; only one is kept at a time.
using PageSink = std::function<void(const Page &)>;

inline constexpr std::uint8_t kBlack = 0;

// Puts items on a page in millimetres from its top-left corner, with texts in points,
// measured in Liberation Sans.
class PageDrawing {
 public:
  PageDrawing(double widthMm, double heightMm);

  double widthMm() const { return page_.widthMm; }
  double heightMm() const { return page_.heightMm; }
  const Page &page() const { return page_; }
  // Empties the page for the next one, of the same size.
  void Clear() { page_.items.clear(); }

  void Line(double x1, double y1, double x2, double y2, double widthMm, std::uint8_t grey = kBlack);
  void Rectangle(double x, double y, double width, double height, std::uint8_t grey);
  void Frame(double x, double y, double width, double height, double lineMm);
  void Dot(double x, double y, double radiusMm);

  enum class Align { Left, Centre, Right };
  // Writes a text on a baseline at y, each stretch in the font that has its letters;
  // returns its width in millimetres.
  double Text(double x, double y, std::string text, double points, bool bold = false,
              Align align = Align::Left);
  static double TextWidth(std::string_view text, double points, bool bold = false);
  // How far Liberation Sans reaches above and below a baseline, in millimetres.
  static double Ascent(double points, bool bold = false);
  static double Descent(double points, bool bold = false);

 private:
  Page page_;
};

}  // namespace vorlane::sheets

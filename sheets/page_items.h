// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vorlane::sheets {

// What goes on a printed page, in millimetres from its top-left corner, y running down,
// so that any PDF writer can draw it as it stands. Grey levels run from 0, black, to 255.
struct LineItem {
  double x1, y1, x2, y2;
  double widthMm;  // with flat ends
  std::uint8_t grey = 0;
};

struct RectangleItem {  // filled, with no outline
  double x, y, width, height;
  std::uint8_t grey = 0;
};

// An empty box outlined in black, the outline inside the size given, its corners square.
struct FrameItem {
  double x, y, width, height;
  double lineMm;
};

struct DotItem {  // a black disc
  double x, y;
  double radiusMm;
};

// Black, each glyph advanced by its own width with no kerning; in Liberation Sans, or for
// letters it lacks, in the fallback font of that number (fallback_fonts.h), regular; letters
// no font has are kNoFace (text_measure.h), Liberation Sans's empty boxes.
struct TextItem {
  double x;  // where the text starts: already moved for centring or right alignment
  double y;  // the baseline
  double points;
  bool bold = false;
  std::string text;  // UTF-8
  int face = 0;
};

using PageItem = std::variant<LineItem, RectangleItem, FrameItem, DotItem, TextItem>;

struct Page {
  double widthMm = 0;
  double heightMm = 0;
  std::vector<PageItem> items;  // in drawing order
};

}  // namespace vorlane::sheets

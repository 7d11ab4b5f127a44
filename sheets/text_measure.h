// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font_face.h"

namespace vorlane::sheets {

// The font a character is drawn in: 0 for Liberation Sans, else the fallback font of that
// number (fallback_fonts.h), for a character Liberation Sans lacks and a fallback has; and
// kNoFace for one that no font has, drawn as Liberation Sans's empty box.
inline constexpr int kNoFace = -1;
int FaceNumberOf(char32_t c, bool bold);
// Liberation Sans for 0 and kNoFace, in the weight asked for; a fallback font in its own.
const FontFace &FaceOf(int number, bool bold);

// Adds up the advances of characters, one by one, in their own fonts.
class TextMeasure {
 public:
  TextMeasure(double points, bool bold) : points_(points), bold_(bold) {}

  void Add(char32_t c) { Add(c, FaceNumberOf(c, bold_)); }
  void Add(char32_t c, int face);
  double WidthMm() const;

 private:
  double points_;
  bool bold_;
  std::vector<std::int64_t> units_;  // by font number
};

double TextWidthMm(std::string_view text, double points, bool bold);

// Stretches of a text that one font draws, in order.
struct TextRun {
  int face = 0;
  std::string text;
  double widthMm = 0;
};
std::vector<TextRun> TextRuns(std::string_view text, double points, bool bold);

// The text cut short with "…" where it would be wider than `width`, keeping as much as
// fits; the whole text when it fits. Here and in Wrapped, line ends and tabs are spaces.
std::string Fitted(std::string_view text, double points, double width, bool bold = false);

// The text broken into lines no wider than `width`: after a space where a line has one,
// else within the word; the spaces at a break left out. One empty line for an empty text.
std::vector<std::string> Wrapped(std::string_view text, double points, double width,
                                 bool bold = false);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_measure.h"

#include <algorithm>

#include "fallback_fonts.h"
#include "sans_fonts.h"
#include "utf8_characters.h"

namespace vorlane::sheets {

namespace {

// Line ends and tabs, as a quoted spreadsheet cell may hold, stand as spaces on the page.
std::string Spaced(std::string_view text) {
  // Each is replaced byte for byte, so "\r\n" becomes two spaces. Bytes of longer UTF-8 characters
  // are all 0x80 or above and cannot be hit.
  std::string spaced(text);
  for (char &c : spaced)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return spaced;
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// Glyph 0 is the font's "missing" glyph. Control characters stay with font 0 without asking the
// fallbacks.
int FaceNumberOf(char32_t c, bool bold) {
  if (c < 0x20 || SansFace(bold).Glyph(c) != 0) return 0;
  const int fallback = FallbackFor(c);
  return fallback == 0 ? kNoFace : fallback;
}

const FontFace &FaceOf(int number, bool bold) {
  return number <= 0 ? SansFace(bold) : FallbackFace(number);
}

// kNoFace shares slot 0 with the main font, whose glyph 0 gives the advance of the empty box.
// Whole font units are summed, so no rounding builds up over a long text.
void TextMeasure::Add(char32_t c, int face) {
  const auto at = static_cast<std::size_t>(std::max(face, 0));
  if (units_.size() <= at) units_.resize(at + 1);
  const FontFace &font = FaceOf(face, bold_);
  units_[at] += font.Advance(font.Glyph(c));
}

double TextMeasure::WidthMm() const {
  double width = 0;
  // Each font has its own scale, so units are turned into millimetres per font before they are
  // added.
  for (std::size_t face = 0; face < units_.size(); ++face)
    if (units_[face] != 0)
      width += static_cast<double>(units_[face]) *
               FaceOf(static_cast<int>(face), bold_).MmPerUnit(points_);
  return width;
}

double TextWidthMm(std::string_view text, double points, bool bold) {
  TextMeasure measure(points, bold);
  for (std::size_t at = 0; at < text.size();) measure.Add(NextCharacter(text, at));
  return measure.WidthMm();
}

// A run is opened with its font alone; its text and width are filled in when the font changes or
// the text ends. An empty text gives no runs.
std::vector<TextRun> TextRuns(std::string_view text, double points, bool bold) {
  std::vector<TextRun> runs;
  std::size_t start = 0;
  TextMeasure measure(points, bold);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t here = at;
    const char32_t c = NextCharacter(text, at);
    const int face = FaceNumberOf(c, bold);
    if (!runs.empty() && runs.back().face != face) {
      runs.back().text = text.substr(start, here - start);
      runs.back().widthMm = measure.WidthMm();
      // Started anew before `c` is added below, as `c` already belongs to the next run.
      measure = TextMeasure(points, bold);
      start = here;
    }
    if (runs.empty() || runs.back().face != face) runs.push_back({face, {}, 0});
    measure.Add(c, face);
  }
  if (!runs.empty()) {
    runs.back().text = text.substr(start);
    runs.back().widthMm = measure.WidthMm();
  }
  return runs;
}

// `cut` is the last end at which the text and "…" fit together. With letters of 3 mm, an ellipsis
// of 4 and a width of 14, it stays at three letters (13 mm); the fifth letter (15 mm) shows that
// the text must be cut there.
std::string Fitted(std::string_view given, double points, double width, bool bold) {
  const std::string spaced = Spaced(given);
  const std::string_view text = spaced;
  TextMeasure measure(points, bold);
  std::size_t cut = 0;
  bool cutFits = true;
  for (std::size_t at = 0; at < text.size();) {
    measure.Add(NextCharacter(text, at));
    // When not even one letter fits beside it, `cut` is still 0 and the ellipsis stands alone,
    // whatever its width.
    if (measure.WidthMm() > width) return std::string(text.substr(0, cut)) + "…";
    if (cutFits) {
      // A copy, so that the ellipsis is not counted in the text's own width.
      TextMeasure withEllipsis = measure;
      withEllipsis.Add(U'…');
      cutFits = withEllipsis.WidthMm() <= width;
      if (cutFits) cut = at;
    }
  }
  return spaced;
}

// Takes one pass: `line` measures from `start`, `afterSpace` from the last space, so a break at a
// space needs no second reading of the word carried over.
std::vector<std::string> Wrapped(std::string_view given, double points, double width, bool bold) {
  const std::string spaced = Spaced(given);
  const std::string_view text = spaced;
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t space = std::string_view::npos;  // the last space on the line
  TextMeasure line(points, bold);
  TextMeasure afterSpace(points, bold);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t here = at;
    const char32_t c = NextCharacter(text, at);
    if (c == U' ') {
      // Spaces at the start of a line are skipped and not measured.
      if (here == start) {
        start = at;
      } else {
        space = here;
        // Counted but not compared with the width, so spaces at the end cannot cause a break.
        line.Add(c, 0);
        afterSpace = TextMeasure(points, bold);
      }
      continue;
    }
    const int face = FaceNumberOf(c, bold);
    line.Add(c, face);
    afterSpace.Add(c, face);
    // The first letter of a line is kept however wide it is; otherwise an empty line would be
    // added.
    if (line.WidthMm() <= width || here == start) continue;
    if (space != std::string_view::npos) {
      lines.emplace_back(WithoutTrailingSpaces(text.substr(start, space - start)));
      start = space + 1;
      line = afterSpace;
      space = std::string_view::npos;
      // The carried word may still be too wide with `c`, and is then broken before `c` below.
      if (line.WidthMm() <= width || here == start) continue;
    }
    lines.emplace_back(text.substr(start, here - start));
    start = here;
    line = TextMeasure(points, bold);
    // `afterSpace` needs no reset here: it is used only once a new space has been met, which
    // starts it afresh.
    line.Add(c, face);
  }
  // Spaces alone leave `start` at the end with no lines, which gives the one empty line.
  if (start < text.size() || lines.empty())
    lines.emplace_back(WithoutTrailingSpaces(text.substr(start)));
  return lines;
}

}  // namespace vorlane::sheets

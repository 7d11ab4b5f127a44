// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::sheets {

// A TrueType font's glyphs, their advance widths and the font's height above and below the
// baseline, read from its own `cmap`, `hmtx`, `hhea` and `head` tables. There is no kerning, so
// that whatever draws the glyphs advances them exactly as they were measured here.
class FontFace {
 public:
  // None when the bytes are not a TrueType or OpenType font with a Unicode character map;
  // `index` picks one font of a collection.
  static std::optional<FontFace> FromBytes(std::string_view bytes, int index = 0);
  static std::optional<FontFace> FromFile(const std::string &path, int index = 0);

  // The file it was read from, for a carrier that embeds the same font.
  const std::string &path() const { return path_; }
  int unitsPerEm() const { return unitsPerEm_; }

  // 0, the font's missing glyph, for a character it has no glyph for.
  std::uint16_t Glyph(char32_t c) const { return c < glyphs_.size() ? glyphs_[c] : 0; }
  // In font units.
  int Advance(std::uint16_t glyph) const;
  double WidthMm(std::string_view text, double points) const;
  // How many font units make a millimetre at this size.
  double MmPerUnit(double points) const;
  // How far the font reaches above and below the baseline, in millimetres, as `hhea` says.
  double AscentMm(double points) const { return ascender_ * MmPerUnit(points); }
  double DescentMm(double points) const { return descender_ * MmPerUnit(points); }

 private:
  FontFace() = default;

  std::string path_;
  int unitsPerEm_ = 0;
  int ascender_ = 0;
  int descender_ = 0;                    // below the baseline, so not negative
  std::vector<std::uint16_t> glyphs_;    // by character, for the Basic Multilingual Plane
  std::vector<std::uint16_t> advances_;  // by glyph; later glyphs take the last
};

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_face.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "utf8_characters.h"

namespace vorlane::sheets {

namespace {

// Reads a font's tables into plain arrays and measures text with them. FromFile loads the bytes
// and hands them to FromBytes, which finds tables through FontBytes, fills the glyph map, the
// advances and the heights, and returns nothing if a needed part is missing. The finished face
// keeps no view of the bytes. WidthMm then goes from characters to glyphs to advances in font
// units, and MmPerUnit scales the sum to millimetres.
constexpr double kMmPerPoint = 25.4 / 72;

// Big-endian numbers at offsets into the font; reads past its end give 0, so a damaged
// font is turned down by the checks on what was read rather than read out of bounds.
struct FontBytes {
  std::string_view bytes;
  std::size_t directory = 0;  // where the font's list of tables starts

  std::uint32_t Byte(std::size_t at) const {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
  }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(Byte(at) << 8 | Byte(at + 1));
  }
  std::uint32_t U32(std::size_t at) const { return std::uint32_t{U16(at)} << 16 | U16(at + 2); }

  // Where a table starts, or 0 when the font has none.
  std::size_t Table(std::string_view tag) const {
    // The count comes from the font itself, so the loop also stops at the end of the bytes.
    const std::uint16_t tables = U16(directory + 4);
    for (std::size_t record = directory + 12;
         record < directory + 12 + 16u * tables && record + 16 <= bytes.size(); record += 16)
      if (bytes.substr(record, 4) == tag) return U32(record + 8);
    return 0;
  }
};

// The Windows Unicode map of the Basic Multilingual Plane (format 4), by character.
std::vector<std::uint16_t> CharacterGlyphs(const FontBytes &font) {
  const std::size_t cmap = font.Table("cmap");
  std::size_t map = 0;
  for (std::size_t record = cmap + 4; record < cmap + 4 + 8u * font.U16(cmap + 2); record += 8)
    if (font.U16(record) == 3 && font.U16(record + 2) == 1) map = cmap + font.U32(record + 4);
  if (cmap == 0 || map == 0 || font.U16(map) != 4) return {};
  std::vector<std::uint16_t> glyphs(0x10000);
  const std::size_t segments = font.U16(map + 6) / 2;
  const std::size_t ends = map + 14;
  // The extra 2 steps over a padding word between the ends and the starts.
  const std::size_t starts = ends + 2 * segments + 2;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t rangeOffsets = deltas + 2 * segments;
  for (std::size_t s = 0; s < segments; ++s) {
    const std::uint16_t delta = font.U16(deltas + 2 * s);
    const std::size_t rangeOffset = rangeOffsets + 2 * s;
    for (std::uint32_t c = font.U16(starts + 2 * s); c <= font.U16(ends + 2 * s) && c < 0xFFFF;
         ++c) {
      // The sum wraps at 65536, which lets a delta act as a negative number: 65 with delta 65507
      // gives glyph 36.
      std::uint16_t glyph = static_cast<std::uint16_t>(c + delta);
      if (font.U16(rangeOffset) != 0) {
        // The offset counts from its own place in the font: a word at 1000 holding 20 puts the
        // segment's third character at 1024.
        const std::size_t at =
            rangeOffset + font.U16(rangeOffset) + 2 * (c - font.U16(starts + 2 * s));
        glyph = font.U16(at) == 0 ? 0 : static_cast<std::uint16_t>(font.U16(at) + delta);
      }
      glyphs[c] = glyph;
    }
  }
  return glyphs;
}

std::vector<std::uint16_t> Advances(const FontBytes &font) {
  const std::size_t hhea = font.Table("hhea");
  const std::size_t hmtx = font.Table("hmtx");
  if (hhea == 0 || hmtx == 0) return {};
  std::vector<std::uint16_t> advances(font.U16(hhea + 34));
  for (std::size_t glyph = 0; glyph < advances.size(); ++glyph)
    advances[glyph] = font.U16(hmtx + 4 * glyph);
  return advances;
}

}  // namespace

std::optional<FontFace> FontFace::FromBytes(std::string_view bytes, int index) {
  FontFace face;
  FontBytes font{bytes};
  // A collection (.ttc) lists where each of its fonts' tables are; their offsets are the file's.
  if (bytes.substr(0, 4) == "ttcf") {
    if (index < 0 || static_cast<std::uint32_t>(index) >= font.U32(8)) return {};
    font.directory = font.U32(12 + 4 * static_cast<std::size_t>(index));
  }
  const std::size_t head = font.Table("head");
  face.unitsPerEm_ = head == 0 ? 0 : font.U16(head + 18);
  face.glyphs_ = CharacterGlyphs(font);
  face.advances_ = Advances(font);
  if (const std::size_t hhea = font.Table("hhea"); hhea != 0) {
    face.ascender_ = static_cast<std::int16_t>(font.U16(hhea + 4));
    // The depth is stored signed, negative below the baseline: 65102 reads as -434 and is kept as
    // 434.
    face.descender_ = -static_cast<std::int16_t>(font.U16(hhea + 6));
  }
  // Later calls lean on these checks: MmPerUnit divides by the units, and Advance needs a last
  // advance to fall back on.
  if (face.unitsPerEm_ == 0 || face.glyphs_.empty() || face.advances_.empty()) return {};
  return face;
}

std::optional<FontFace> FontFace::FromFile(const std::string &path, int index) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::optional<FontFace> face =
      FromBytes(std::string(std::istreambuf_iterator<char>(file), {}), index);
  if (face) face->path_ = path;
  return face;
}

int FontFace::Advance(std::uint16_t glyph) const {
  // With three advances, glyph 7 takes the one at index 2.
  return advances_[std::min<std::size_t>(glyph, advances_.size() - 1)];
}

double FontFace::MmPerUnit(double points) const {
  // Gives millimetres per font unit: at 72 points and 1000 units an em, one unit is 0.0254 mm.
  return points * kMmPerPoint / unitsPerEm_;
}

double FontFace::WidthMm(std::string_view text, double points) const {
  int units = 0;
  // A character without a glyph adds the advance of glyph 0, and whole units are summed before any
  // scaling.
  for (const char32_t c : Utf8Characters(text)) units += Advance(Glyph(c));
  return units * MmPerUnit(points);
}

}  // namespace vorlane::sheets

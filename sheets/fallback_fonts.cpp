// SPDX-License-Identifier: GPL-3.0-or-later
#include "fallback_fonts.h"

#include <deque>
#include <optional>
#include <unordered_map>

#ifdef VORLANE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace vorlane::sheets {

namespace {

// Looks up a font for a character and remembers the answer. FallbackFor asks its cache first, then
// the fonts already held, and last fontconfig where it is built in; a font found that way joins
// the list, and its place there plus one is its number. Fonts are not removed or reordered, so a
// number stays good for FallbackFace and FallbackFamily, which must not be given 0. The list and
// the cache are plain statics without a lock, so calls must come from one thread at a time.
struct Fallback {
  FontFace face;
  std::string family;
  std::string path;
  int index = 0;
};

// A deque, so that a face handed out stays where it is as others are added.
std::deque<Fallback> &Fallbacks() {
  static std::deque<Fallback> fallbacks;
  return fallbacks;
}

int Add(FontFace face, std::string family, std::string path = {}, int index = 0) {
  Fallbacks().push_back({std::move(face), std::move(family), std::move(path), index});
  return static_cast<int>(Fallbacks().size());
}

// Each character's font, once looked for.
std::unordered_map<char32_t, int> &Found() {
  static std::unordered_map<char32_t, int> found;
  return found;
}

int AmongThoseKnown(char32_t c) {
  for (std::size_t i = 0; i < Fallbacks().size(); ++i)
    if (Fallbacks()[i].face.Glyph(c) != 0) return static_cast<int>(i) + 1;
  return 0;
}

#ifdef VORLANE_FONTCONFIG
// The font fontconfig would give a sans-serif text with the character, if it has the character
// and its glyphs can be measured here.
int FromFontconfig(char32_t c) {
  if (!FcInit()) return 0;
  FcPattern *pattern = FcPatternCreate();
  FcCharSet *characters = FcCharSetCreate();
  FcCharSetAddChar(characters, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, characters);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>("sans-serif"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  int number = 0;
  FcCharSet *has = nullptr;
  FcChar8 *file = nullptr;
  FcChar8 *family = nullptr;
  int index = 0;
  // The match is the closest font, which may still lack the character, so its own set is checked
  // before its file is considered.
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, c) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    const std::string path = reinterpret_cast<const char *>(file);
    for (std::size_t i = 0; i < Fallbacks().size() && number == 0; ++i)
      if (Fallbacks()[i].path == path && Fallbacks()[i].index == index)
        number = static_cast<int>(i) + 1;
    if (number == 0) {
      // Glyph maps nothing above U+FFFF, so a font listed as having such a character gives 0 here
      // and is not added.
      std::optional<FontFace> face = FontFace::FromFile(path, index);
      if (face && face->Glyph(c) != 0)
        number = Add(*std::move(face), reinterpret_cast<const char *>(family), path, index);
    }
  }
  // The file and family strings belong to the match, so it goes only after they have been copied.
  if (match) FcPatternDestroy(match);
  FcCharSetDestroy(characters);
  FcPatternDestroy(pattern);
  return number;
}
#endif

}  // namespace

int FallbackFor(char32_t c) {
  // A 0 is remembered too, so a character without a font is searched for just once until the cache
  // is cleared.
  const auto [at, added] = Found().try_emplace(c, 0);
  if (!added) return at->second;
  at->second = AmongThoseKnown(c);
#ifdef VORLANE_FONTCONFIG
  if (at->second == 0) at->second = FromFontconfig(c);
#endif
  return at->second;
}

const FontFace &FallbackFace(int number) {
  return Fallbacks()[static_cast<std::size_t>(number - 1)].face;
}

const std::string &FallbackFamily(int number) {
  return Fallbacks()[static_cast<std::size_t>(number - 1)].family;
}

int GiveFallbackFace(std::string_view bytes) {
  std::optional<FontFace> face = FontFace::FromBytes(bytes);
  if (!face) return 0;
  // A character remembered as 0 may be in the new font, so every answer has to be looked for
  // again.
  Found().clear();
  return Add(*std::move(face), {});
}

}  // namespace vorlane::sheets

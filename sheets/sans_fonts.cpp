// SPDX-License-Identifier: GPL-3.0-or-later
#include "sans_fonts.h"

#include <array>
#include <stdexcept>
#include <string>

namespace vorlane::sheets {

namespace {

// Hands out a font face by weight, preferring one given as bytes to the file in the font folder. A
// file is read when first needed and then kept until the program ends.
FontFace Read(const std::string &name) {
  const std::string path = std::string(VORLANE_FONT_FOLDER) + "/" + name;
  std::optional<FontFace> face = FontFace::FromFile(path);
  if (!face) throw std::runtime_error("cannot read the font '" + path + "'");
  return *std::move(face);
}

std::array<std::optional<FontFace>, 2> &GivenFaces() {
  static std::array<std::optional<FontFace>, 2> faces;
  return faces;
}

}  // namespace

const FontFace &SansFace(bool bold) {
  if (const std::optional<FontFace> &given = GivenFaces()[bold]) return *given;
  if (bold) {
    // If Read throws, the static stays unset, so the next call tries the file again.
    static const FontFace boldFace = Read("LiberationSans-Bold.ttf");
    return boldFace;
  }
  static const FontFace regular = Read("LiberationSans-Regular.ttf");
  return regular;
}

bool GiveSansFace(bool bold, std::string_view bytes) {
  std::optional<FontFace> face = FontFace::FromBytes(bytes);
  if (!face) return false;
  // Reached only with readable bytes, so a failed call keeps the earlier face.
  GivenFaces()[bold] = std::move(face);
  return true;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sans_fonts.h"

#include <stdexcept>
#include <string>

namespace vorlane::sheets {

namespace {

FontFace Read(const std::string &name) {
  const std::string path = std::string(VORLANE_FONT_FOLDER) + "/" + name;
  std::optional<FontFace> face = FontFace::FromFile(path);
  if (!face) throw std::runtime_error("cannot read the font '" + path + "'");
  return *std::move(face);
}

}  // namespace

const FontFace &SansFace(bool bold) {
  static const FontFace regular = Read("LiberationSans-Regular.ttf");
  static const FontFace boldFace = Read("LiberationSans-Bold.ttf");
  return bold ? boldFace : regular;
}

}  // namespace vorlane::sheets

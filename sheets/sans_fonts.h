// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "font_face.h"

namespace vorlane::sheets {

// Liberation Sans, Regular or Bold: the one given, or else from the folder that
// fonts-liberation installs, read the first time it is asked for. Throws
// std::runtime_error when it cannot be read.
const FontFace &SansFace(bool bold);

// Gives Liberation Sans's bytes where there are no font files to read, as in a web page;
// before any page is laid out. False when the bytes are not a TrueType font.
bool GiveSansFace(bool bold, std::string_view bytes);

}  // namespace vorlane::sheets

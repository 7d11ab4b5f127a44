// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "font_face.h"

namespace vorlane::sheets {

// The fonts that draw the letters Liberation Sans lacks, as a name in another script has:
// numbered from 1 in the order they were first needed. Each has its regular weight alone.

// The number of a font that has the character, or 0 when none has. On the desktop the
// system's fonts are asked through fontconfig; on a web page only the fonts given are.
int FallbackFor(char32_t c);
const FontFace &FallbackFace(int number);
// The family fontconfig gave it, for a carrier that asks its toolkit for the same font;
// empty for a font given as bytes.
const std::string &FallbackFamily(int number);

// Gives a font's bytes where there are no font files to look through, as in a web page;
// returns its number, or 0 when the bytes are not a font.
int GiveFallbackFace(std::string_view bytes);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "page_items.h"

namespace vorlane::sheets {

// A page as compact JSON, for a carrier written in another language:
// {"w":297,"h":210,"items":[...]} with each item an array in drawing order,
//   ["L",x1,y1,x2,y2,widthMm,grey]  ["R",x,y,width,height,grey]
//   ["F",x,y,width,height,lineMm]   ["D",x,y,radiusMm]   ["T",x,y,points,bold,"text"]
// places and sizes in millimetres and texts' sizes in points, all to a ten-thousandth,
// greys from 0 (black) to 255, bold as 0 or 1; a text in a fallback font has its number
// after the text, or -1 for letters that no font has. Every control character of a text is
// escaped, so the JSON holds no NUL.
std::string PageJson(const Page &page);

// A text as a JSON string, in its quotes, escaped as above.
std::string JsonString(std::string_view text);

}  // namespace vorlane::sheets

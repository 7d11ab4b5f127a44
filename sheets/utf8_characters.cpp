// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_characters.h"

namespace vorlane::sheets {

namespace {

// Decodes UTF-8 leniently: NextCharacter reads one character or gives this code for one bad byte,
// and Utf8Characters repeats it to the end of the text. WithoutLastCharacter decodes nothing and
// steps back over continuation bytes instead.
constexpr char32_t kReplacement = 0xFFFD;

bool Continues(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// `at` must be inside the text. It moves on by at least one byte, so loops over it end.
char32_t NextCharacter(std::string_view text, std::size_t &at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80    ? 1
                     : lead >= 0xF5 ? 0
                     : lead >= 0xF0 ? 4
                     : lead >= 0xE0 ? 3
                     : lead >= 0xC2 ? 2
                                    : 0;
  // The mask keeps the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  bool whole = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
  for (int i = 1; whole && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    whole = Continues(next);
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and what lies beyond Unicode are not characters.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  whole = whole && c >= least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  // After a failure only the lead byte is passed, and the bytes behind it are tried again as
  // possible starts.
  at += whole ? static_cast<std::size_t>(length) : 1;
  return whole ? c : kReplacement;
}

std::u32string Utf8Characters(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) characters.push_back(NextCharacter(text, at));
  return characters;
}

std::string_view WithoutLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  std::size_t end = text.size() - 1;
  // Stops at four bytes, the longest character, so a long row of stray continuation bytes is not
  // dropped whole.
  while (end > 0 && Continues(static_cast<unsigned char>(text[end])) && text.size() - end < 4)
    --end;
  return text.substr(0, end);
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_encoding.h"

#include <cstdint>

namespace vorlane::sheets {

namespace {

// Turns a file's bytes into UTF-8 and tells which encoding they were in. DecodeText goes by a
// byte-order mark first, then by whether all the bytes are well-formed UTF-8, and takes
// Windows-1252 last because that reading accepts any bytes. The two converters build their text
// through AppendUtf8 and put this byte where the input has no character.
constexpr char kNotACharacter = '\xff';

// Spreads the code over a lead byte and groups of six bits: 0x20ac becomes e2 82 ac. It checks
// nothing, so callers must keep out surrogates and codes above 0x10ffff.
void AppendUtf8(std::string &text, std::uint32_t code) {
  const auto byte = [](std::uint32_t bits) { return static_cast<char>(bits); };
  if (code < 0x80) {
    text += byte(code);
  } else if (code < 0x800) {
    text += byte(0xc0 | code >> 6);
    text += byte(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    text += byte(0xe0 | code >> 12);
    text += byte(0x80 | ((code >> 6) & 0x3f));
    text += byte(0x80 | (code & 0x3f));
  } else {
    text += byte(0xf0 | code >> 18);
    text += byte(0x80 | ((code >> 12) & 0x3f));
    text += byte(0x80 | ((code >> 6) & 0x3f));
    text += byte(0x80 | (code & 0x3f));
  }
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  // Reads two bytes, so the caller must make sure that `at + 1` is inside.
  const auto unit = [&](std::size_t at) -> std::uint32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? first << 8 | second : second << 8 | first;
  };
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  // Written as a sum because `size() - 1` would wrap round for an empty text.
  for (; at + 1 < bytes.size(); at += 2) {
    const std::uint32_t code = unit(at);
    // A high surrogate counts only with a whole unit after it to pair with.
    if (code >= 0xd800 && code < 0xdc00 && at + 3 < bytes.size()) {
      const std::uint32_t low = unit(at + 2);
      if (low >= 0xdc00 && low < 0xe000) {
        // Ten bits from each half, above 0x10000: d83d and de00 give 0x10000 + 0xf400 + 0x200 =
        // 0x1f600.
        AppendUtf8(text, 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00));
        // With the loop's own step, this passes all four bytes of the pair.
        at += 2;
        continue;
      }
    }
    // A half without its partner: only this unit is used up, and the next is read on its own.
    if (code >= 0xd800 && code < 0xe000)
      text += kNotACharacter;
    else
      AppendUtf8(text, code);
  }
  if (at < bytes.size()) text += kNotACharacter;
  return text;
}

// Windows-1252's characters for 0x80 to 0x9F; 0 where it has none. The rest are Latin-1's.
constexpr std::uint16_t kFrom0x80[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

std::string FromWindows1252(std::string_view bytes) {
  std::string text;
  // Letters beyond ASCII grow to two or three bytes; the quarter is only a guess at how many there
  // are.
  text.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const std::uint32_t code = byte >= 0x80 && byte < 0xa0 ? kFrom0x80[byte - 0x80] : byte;
    // A zero byte gives code 0 too and is marked in the same way.
    if (code == 0)
      text += kNotACharacter;
    else
      AppendUtf8(text, code);
  }
  return text;
}

// True for an empty text and for plain ASCII, which therefore count as UTF-8.
bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8Length(bytes.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

std::size_t Utf8Length(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // c0 and c1 are left out, as they could only begin overlong forms.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3f);
  }
  // The smallest code that needs each length, which rules out overlong forms: e0 9f bf gives
  // 0x7ff, below the 0x800 for three bytes.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

DecodedText DecodeText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xef\xbb\xbf")
    return {std::string(bytes.substr(3)), TextEncoding::Utf8};
  // Neither ff nor fe occurs in UTF-8, but Windows-1252 would read both as letters, so the marks
  // must be looked for before the fallback.
  if (bytes.substr(0, 2) == "\xff\xfe")
    return {FromUtf16(bytes.substr(2), false), TextEncoding::Utf16LittleEndian};
  if (bytes.substr(0, 2) == "\xfe\xff")
    return {FromUtf16(bytes.substr(2), true), TextEncoding::Utf16BigEndian};
  if (IsUtf8(bytes)) return {std::string(bytes), TextEncoding::Utf8};
  return {FromWindows1252(bytes), TextEncoding::Windows1252};
}

}  // namespace vorlane::sheets

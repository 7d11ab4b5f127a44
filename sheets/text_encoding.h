// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlane::sheets {

// How a file's text was stored, as spreadsheets save it: UTF-8 (with or without its
// byte-order mark), UTF-16 with its byte-order mark (Excel's "Unicode text"), or, where the
// bytes are not UTF-8, the Windows code page that Excel uses for western languages.
enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

struct DecodedText {
  std::string text;  // UTF-8, without a byte-order mark
  TextEncoding encoding = TextEncoding::Utf8;
};

// A file's bytes as UTF-8 text. What cannot be a character in its encoding (half of a
// UTF-16 pair, an odd last byte, one of the five bytes Windows-1252 leaves undefined)
// comes out as the byte 0xFF, which no UTF-8 text holds: the reader then says where it is.
DecodedText DecodeText(std::string_view bytes);

// The length of the well-formed UTF-8 character at the start of `bytes`, or 0 when none.
std::size_t Utf8Length(std::string_view bytes);

}  // namespace vorlane::sheets

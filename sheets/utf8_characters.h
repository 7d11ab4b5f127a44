// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vorlane::sheets {

// The characters of a UTF-8 text; each byte that is not part of a well-formed character
// stands as U+FFFD, as a text reader shows it.
std::u32string Utf8Characters(std::string_view text);
// The character that starts at byte `at`, which is moved past it (one byte for U+FFFD).
char32_t NextCharacter(std::string_view text, std::size_t &at);

// The text without its last character, however many bytes that takes.
std::string_view WithoutLastCharacter(std::string_view text);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts from the teacher's page's script come as their UTF-8 bytes and their count: a NUL in a
// pasted cell or a typed field is kept, where a C string would end there (docs/web.md, "The
// teacher's page").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline std::string_view GivenText(const char *bytes, int size) {
  return size <= 0 ? std::string_view() : std::string_view(bytes, static_cast<std::size_t>(size));
}

// An option as typed, or none when the page gives a count below zero.
inline std::optional<std::string> GivenOption(const char *bytes, int size) {
  if (size < 0) return std::nullopt;
  return std::string(GivenText(bytes, size));
}

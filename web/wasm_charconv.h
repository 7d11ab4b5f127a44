// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The C++ library of this emscripten has no floating-point to_chars or from_chars for long
// double, which the core uses while its extended type is long double. These stand in, through
// the C library, whose locale never changes in WebAssembly.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace std {

inline to_chars_result to_chars(char *first, char *last, long double value, chars_format format,
                                int precision) {
  const char *pattern = format == chars_format::scientific ? "%.*Le" : "%.*Lf";
  const int written =
      std::snprintf(first, static_cast<size_t>(last - first), pattern, precision, value);
  if (written < 0 || written >= last - first) return {last, errc::value_too_large};
  return {first + written, errc()};
}

inline from_chars_result from_chars(const char *first, const char *last, long double &value) {
  const std::string text(first, last);
  char *end = nullptr;
  errno = 0;
  const long double read = std::strtold(text.c_str(), &end);
  const char *stop = first + (end - text.c_str());
  if (stop == first) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc()};
}

}  // namespace std

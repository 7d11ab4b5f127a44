// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

namespace vorlane::catalogue {

// The language made at build time from the template, every text lengthened and accented,
// for the tests to find a text that is not looked up.
inline constexpr const char *kPseudoLanguage = "pseudo";

// A text and its translation; a context goes before the text, ended by the byte 4, as
// gettext keeps it.
struct Entry {
  const char *id;
  const char *text;
};

// A language's translated texts, sorted by their English texts' bytes.
struct LanguageTable {
  const char *language;
  const Entry *entries;
  std::size_t size;
};

// Written at build time by po_table from po/*.po: constant data, there until the program
// has ended, for the messages written at exit too.
std::span<const LanguageTable> Tables();

}  // namespace vorlane::catalogue

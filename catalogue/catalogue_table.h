// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

namespace vorlane::catalogue {

// The language made at build time from the template, every text lengthened and accented,
// for the tests to find a text that is not looked up.
inline constexpr const char *kPseudoLanguage = "pseudo";

// A text and its translation; a context goes before the text, ended by the byte 4, as
// gettext keeps it. A text with a count is kept by its English singular, and its
// translation is each of the language's forms in turn, each ended by a NUL.
struct Entry {
  const char *id;
  const char *text;
  std::size_t forms;
};

// The translation's forms: one, or one for each of the language's plural forms.
inline std::vector<std::string_view> Forms(const Entry &entry) {
  std::vector<std::string_view> forms;
  const char *form = entry.text;
  for (std::size_t i = 0; i < entry.forms; ++i, form += forms.back().size() + 1)
    forms.emplace_back(form);
  return forms;
}

// Which form a count takes in a language, as its Plural-Forms header says.
using PluralRule = unsigned long (*)(unsigned long n);

// A language's translated texts, sorted by their English texts' bytes.
struct LanguageTable {
  const char *language;
  const Entry *entries;
  std::size_t size;
  PluralRule plural;
};

// Written at build time by po_table from po/*.po: constant data, there until the program
// has ended, for the messages written at exit too.
std::span<const LanguageTable> Tables();

}  // namespace vorlane::catalogue

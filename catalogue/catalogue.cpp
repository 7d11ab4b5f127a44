// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <algorithm>
#include <cstring>

#include "catalogue_table.h"

namespace vorlane::catalogue {

namespace {

const LanguageTable *TableOf(std::string_view language) {
  for (const LanguageTable &table : Tables())
    if (language == table.language) return &table;
  return nullptr;
}

}  // namespace

std::string_view Translated(std::string_view language, std::string_view english) {
  const LanguageTable *table = TableOf(language);
  if (!table) return english;
  const Entry *end = table->entries + table->size;
  const Entry *found = std::lower_bound(
      table->entries, end, english,
      [](const Entry &entry, std::string_view id) { return std::string_view(entry.id) < id; });
  if (found == end || english != found->id) return english;
  return found->text;
}

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> languages{kEnglish};
  for (const LanguageTable &table : Tables())
    if (std::strcmp(table.language, kPseudoLanguage) != 0) languages.emplace_back(table.language);
  std::sort(languages.begin(), languages.end());
  return languages;
}

bool IsAvailable(std::string_view language) {
  return language == kEnglish || TableOf(language);
}

}  // namespace vorlane::catalogue

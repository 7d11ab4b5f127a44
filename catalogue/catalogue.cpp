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

// Takes a null table as one without entries, so callers can pass on what TableOf gives. The binary
// search relies on the entries being sorted by the bytes of their ids.
const Entry *EntryOf(const LanguageTable *table, std::string_view english) {
  if (!table) return nullptr;
  const Entry *end = table->entries + table->size;
  const Entry *found = std::lower_bound(
      table->entries, end, english,
      [](const Entry &entry, std::string_view id) { return std::string_view(entry.id) < id; });
  // lower_bound gives the first id not less than the text, which may be another text or the end;
  // the end is tested first because it cannot be read.
  return found == end || english != found->id ? nullptr : found;
}

}  // namespace

std::string_view Translated(std::string_view language, std::string_view english) {
  const Entry *found = EntryOf(TableOf(language), english);
  // Without a translation the view is the caller's own, valid only as long as the text passed in.
  return found ? found->text : english;
}

std::string_view TranslatedPlural(std::string_view language, std::string_view english,
                                  std::string_view englishPlural, unsigned long count) {
  const LanguageTable *table = TableOf(language);
  const Entry *found = EntryOf(table, english);
  if (!found) return count == 1 ? english : englishPlural;
  const std::vector<std::string_view> forms = Forms(*found);
  // Keeps the index within the entry's forms: with a single form and the rule n != 1, a count of 5
  // asks for form 1 and gets form 0.
  return forms[std::min<std::size_t>(table->plural(count), forms.size() - 1)];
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "catalogue.h"

namespace vorlane::catalogue {

namespace {

// An unset variable and an empty one both come out as "", which WantedLanguages passes over.
std::string Variable(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

// "de_DE.UTF-8@euro" → "de_de"; "fr-CA" → "fr_ca": the catalogue's way of writing it.
std::string Normalised(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  std::string normal;
  for (const char c : name)
    normal += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return normal;
}

}  // namespace

std::vector<std::string> WantedLanguages(const LocaleSettings &settings) {
  const std::string &locale = !settings.all.empty()        ? settings.all
                              : !settings.messages.empty() ? settings.messages
                                                           : settings.lang;
  // An empty list makes ChooseLanguage fall back to English, whatever LANGUAGE holds.
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> wanted;
  std::string_view list = settings.language;
  while (!list.empty()) {
    const auto colon = list.find(':');
    // A colon at the very start means an empty name, which is skipped: "de_AT::fr" gives "de_AT"
    // and "fr". Without a colon, the whole rest is the last name.
    if (colon != 0) wanted.emplace_back(list.substr(0, colon));
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  // The locale goes last, so it counts only when no name in LANGUAGE's list is available.
  wanted.push_back(locale);
  return wanted;
}

LocaleSettings EnvironmentSettings() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::string ChooseLanguage(const std::vector<std::string> &wanted) {
  for (const std::string &name : wanted) {
    const std::string normal = Normalised(name);
    if (IsAvailable(normal)) return normal;
    // Each name is tried whole and then shortened before the next one gets its turn: with
    // "de_AT:fr", "de_at" falls back to "de" ahead of "fr".
    const std::string language = normal.substr(0, normal.find('_'));
    if (IsAvailable(language)) return language;
  }
  return kEnglish;
}

std::string DesktopLanguage() {
  return ChooseLanguage(WantedLanguages(EnvironmentSettings()));
}

}  // namespace vorlane::catalogue

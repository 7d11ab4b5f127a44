// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane::catalogue {

// The languages the user asks for, first the most wanted, as gettext reads the regional
// settings: LANGUAGE's list (of "de_AT:de" and the like), unless the locale is C or POSIX,
// then the first set of LC_ALL, LC_MESSAGES and LANG.
struct LocaleSettings {
  std::string language;  // LANGUAGE
  std::string all;       // LC_ALL
  std::string messages;  // LC_MESSAGES
  std::string lang;      // LANG
};
std::vector<std::string> WantedLanguages(const LocaleSettings &settings);
// The settings of this process's environment.
LocaleSettings EnvironmentSettings();

// The first of the wanted languages ("de_DE.UTF-8", "fr-CA", "es") that the catalogue has,
// by the whole name and then by its language alone; English when none is.
std::string ChooseLanguage(const std::vector<std::string> &wanted);

// The language of the desktop programs' own texts, from the environment.
std::string DesktopLanguage();

}  // namespace vorlane::catalogue

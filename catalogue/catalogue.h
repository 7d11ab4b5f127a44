// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane::catalogue {

// The language every text is written in, and the one given when none other is at hand.
inline constexpr const char *kEnglish = "en";

// The translation of an English text into `language` ("de", "fr", "es"), from the
// catalogue built from po/; the English text itself where there is none.
std::string_view Translated(std::string_view language, std::string_view english);

// The form of a text with a count in `language`, chosen by the language's plural rule
// for `count`; the English singular or plural, by English's rule, where there is none.
std::string_view TranslatedPlural(std::string_view language, std::string_view english,
                                  std::string_view englishPlural, unsigned long count);

// "de", "en", "es", "fr": the languages a set can be made in, in order of their codes.
std::vector<std::string> AvailableLanguages();
// Whether `language` is available, or the build's pseudo-language.
bool IsAvailable(std::string_view language);

}  // namespace vorlane::catalogue

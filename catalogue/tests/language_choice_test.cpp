// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_choice.h"

#include <gtest/gtest.h>

namespace vorlane::catalogue {
namespace {

// The settings are filled in order of precedence: the language list, the locale for everything,
// the one for messages, then the general one.
struct SettingsCase {
  const char *name;
  LocaleSettings settings;
  std::string chosen;
  friend void PrintTo(const SettingsCase &c, std::ostream *out) { *out << c.name; }
};

class RegionalSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(RegionalSettings, GiveTheLanguageGettextWouldTake) {
  // Two steps are tested together: the settings become a list of wanted languages, and the first
  // one the catalogue has is chosen. With "pt_BR:it:de" and an English locale, the first two are
  // passed over and "de" wins before the locale is reached.
  EXPECT_EQ(ChooseLanguage(WantedLanguages(GetParam().settings)), GetParam().chosen);
}

// The language list counts only beside a real locale: "de" next to "C" or next to no locale gives
// English. Region, encoding and modifier do not affect the choice.
INSTANTIATE_TEST_SUITE_P(
    Environments, RegionalSettings,
    testing::Values(
        SettingsCase{"Nothing", {}, "en"},
        SettingsCase{"LangAlone", {"", "", "", "de_DE.UTF-8"}, "de"},
        SettingsCase{"MessagesBeforeLang", {"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        SettingsCase{"AllBeforeMessages", {"", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, "es"},
        SettingsCase{"LanguageListFirst", {"fr_CA:de", "", "", "es_ES.UTF-8"}, "fr"},
        SettingsCase{
            "LanguageListSkipsWhatIsMissing", {"pt_BR:it:de", "", "", "en_GB.UTF-8"}, "de"},
        SettingsCase{"LanguageListOfNoneTakesTheLocale", {"pt_BR:it", "", "", "es_MX.UTF-8"}, "es"},
        SettingsCase{"LanguageIgnoredInTheCLocale", {"de", "C", "", "fr_FR.UTF-8"}, "en"},
        SettingsCase{"LanguageIgnoredWithoutALocale", {"de", "", "", ""}, "en"},
        SettingsCase{"PosixLocale", {"", "", "", "POSIX"}, "en"},
        SettingsCase{"LocaleWithModifier", {"", "", "", "de_AT@euro"}, "de"},
        SettingsCase{"UnknownLanguageIsEnglish", {"", "", "", "xx_YY.UTF-8"}, "en"},
        SettingsCase{"EnglishLocale", {"", "", "", "en_US.UTF-8"}, "en"},
        SettingsCase{"EmptyEntriesInTheList", {"::es", "", "", "de_DE.UTF-8"}, "es"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BrowserLanguages, TakeTheFirstTheCatalogueHas) {
  // Browser tags use a hyphen and may come in upper case. English is a match like the others, so
  // "en-US" before "de" gives English; it is also the result for an empty list.
  const struct {
    std::vector<std::string> wanted;
    std::string chosen;
  } cases[] = {
      {{"de-CH", "en-GB"}, "de"}, {{"en-US", "de"}, "en"},
      {{"pt-BR", "fr-CA"}, "fr"}, {{"ES"}, "es"},
      {{"xx", "yy"}, "en"},       {{}, "en"},
  };
  for (const auto &c : cases) EXPECT_EQ(ChooseLanguage(c.wanted), c.chosen) << c.wanted.size();
}

}  // namespace
}  // namespace vorlane::catalogue

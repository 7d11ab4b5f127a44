// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's language: the first of the browser's that the catalogue has.
#include "teacher_language.h"

#include <string_view>
#include <vector>

#include "catalogue.h"
#include "language_choice.h"

namespace vorlane::sheets {

namespace {

std::string language = catalogue::kEnglish;

}  // namespace

const std::string &PageLanguage() {
  return language;
}

std::string PageText(const catalogue::Message &message) {
  return catalogue::Worded(message, language);
}

}  // namespace vorlane::sheets

extern "C" {

// `wanted` is navigator.languages, joined with commas ("de-AT,de,en"); gives the language
// chosen, which the page then takes its own texts in.
const char *vorlane_sheets_language(const char *wanted) {
  std::vector<std::string> list;
  std::string_view rest = wanted;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    list.emplace_back(rest.substr(0, comma));
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
  }
  vorlane::sheets::language = vorlane::catalogue::ChooseLanguage(list);
  return vorlane::sheets::language.c_str();
}
}

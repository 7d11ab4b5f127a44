// SPDX-License-Identifier: GPL-3.0-or-later
#include "parser_texts.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "catalogue.h"
#include "message.h"

namespace vorlane::sheets {

namespace {

using catalogue::N_;

// QCommandLineParser's texts as Qt 6 has them.
constexpr const char *kParserTexts[] = {
    N_("Usage: %1"),
    N_("[options]"),
    N_("Options:"),
    N_("Arguments:"),
    N_("Displays help on commandline options."),
    N_("Displays help including Qt specific options."),
    N_("Displays version information."),
    N_("Unknown option '%1'."),
    N_("Unknown options: %1."),
    N_("Missing value after '%1'."),
    N_("Unexpected value after '%1'."),
};

}  // namespace

// A null QString tells Qt that this translator has no such text, so Qt asks the next one installed
// and at last shows the source text itself. The disambiguation and the count play no part in the
// lookup.
QString ParserTexts::translate(const char *context, const char *sourceText, const char *,
                               int) const {
  // The null checks come first because strcmp must not be given a null pointer. Matching is exact:
  // "Usage: %1" under another context gets the null string too.
  if (context == nullptr || sourceText == nullptr ||
      std::strcmp(context, "QCommandLineParser") != 0 ||
      std::none_of(std::begin(kParserTexts), std::end(kParserTexts),
                   [sourceText](const char *text) { return std::strcmp(text, sourceText) == 0; }))
    return {};
  // The size goes along because a string_view need not end in a null byte.
  const std::string_view text = catalogue::Translated(language_, sourceText);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vorlane::sheets

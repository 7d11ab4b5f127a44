// SPDX-License-Identifier: GPL-3.0-or-later
#include "message.h"

#include "catalogue.h"

namespace vorlane::catalogue {

Message Plain(std::string text) {
  Message message;
  message.id = std::move(text);
  // Keeps Worded from looking the text up or replacing a "%1" that happens to be in a name.
  message.literal = true;
  return message;
}

std::string Worded(const Message &message, std::string_view language) {
  if (message.literal) return message.id;
  const std::string_view text =
      message.plural.empty()
          ? Translated(language, message.id)
          : TranslatedPlural(language, message.id, message.plural, message.count);
  std::string worded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character below '0' wraps round to a huge number, which the test for at most 9 turns away.
    const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
    if (text[i] == '%' && n >= 1 && n <= 9 && n <= message.args.size()) {
      // The argument goes straight to the output and is not scanned again, so a "%2" inside it
      // stays.
      worded += Worded(message.args[n - 1], language);
      ++i;
    } else {
      worded += text[i];
    }
  }
  return worded;
}

}  // namespace vorlane::catalogue

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vorlane::catalogue {

// A text to be worded in the reader's language: which text, by its English (with %1 … %9
// where its arguments go), and its arguments, each a message of its own or a name, number
// or file to show as it is. The plain-C++ parts say what happened in these; the words are
// chosen in Worded, once the language is known. A text with a count has two English
// forms, and each language chooses among its own forms by the count.
struct Message {
  std::string id;
  std::vector<Message> args;
  bool literal = false;  // `id` is shown as it is
  std::string plural;    // the English for a count other than 1, where the text has a count
  unsigned long count = 0;

  friend bool operator==(const Message &, const Message &) = default;
};

// A name, a number or a file name, shown as it is in every language.
Message Plain(std::string text);

inline Message Argument(Message message) {
  return message;
}
inline Message Argument(std::string text) {
  return Plain(std::move(text));
}
inline Message Argument(const char *text) {
  return Plain(text);
}
template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
Message Argument(Number number) {
  return Plain(std::to_string(number));
}

// The English text is also what xgettext extracts: give it as a literal.
template <typename... Arguments>
Message Say(std::string english, Arguments &&...arguments) {
  Message message;
  message.id = std::move(english);
  message.args = {Argument(std::forward<Arguments>(arguments))...};
  return message;
}

// A text with a count, as "%1 pupil" / "%1 pupils": `count` chooses the form, and is
// usually also an argument, which every form shows.
template <typename... Arguments>
Message SayN(unsigned long count, std::string english, std::string englishPlural,
             Arguments &&...arguments) {
  Message message = Say(std::move(english), std::forward<Arguments>(arguments)...);
  message.plural = std::move(englishPlural);
  message.count = count;
  return message;
}

// Marks a text for xgettext where it is kept to be looked up later, not worded at once.
constexpr const char *N_(const char *english) {
  return english;
}

// The message in `language`: its text looked up in the catalogue, each %n replaced by its
// argument, worded in turn. "%" followed by anything else stays as it is.
std::string Worded(const Message &message, std::string_view language);

}  // namespace vorlane::catalogue

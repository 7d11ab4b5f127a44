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
// chosen in Worded, once the language is known.
struct Message {
  std::string id;
  std::vector<Message> args;
  bool literal = false;  // `id` is shown as it is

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
  return {std::move(english), {Argument(std::forward<Arguments>(arguments))...}};
}

// Marks a text for xgettext where it is kept to be looked up later, not worded at once.
constexpr const char *N_(const char *english) {
  return english;
}

// The message in `language`: its text looked up in the catalogue, each %n replaced by its
// argument, worded in turn. "%" followed by anything else stays as it is.
std::string Worded(const Message &message, std::string_view language);

}  // namespace vorlane::catalogue

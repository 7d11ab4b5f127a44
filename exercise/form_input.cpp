// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_input.h"

#include <algorithm>
#include <optional>

namespace vorlane {

namespace {

constexpr std::string_view kEnterNames[] = {"Enter", "Return"};
constexpr std::string_view kEscapeNames[] = {"Escape", "Esc"};

bool Named(const KeyInput &input, const auto &names) {
  return std::find(std::begin(names), std::end(names), input.name) != std::end(names);
}

// The one code point that the text is made of, if it is one.
std::optional<char32_t> OneCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // A key name passed as text, such as "Tab", stops here: its first byte calls for a length of
  // one, but it has three.
  if (text.size() != length) return std::nullopt;
  // The mask strips the length bits from the lead byte. For é, bytes 0xC3 0xA9, it is 0x1F and
  // leaves 3; the loop shifts that by six bits and adds 0x29, giving 0xE9.
  char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i)
    point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return point;
}

bool IsBlankOrControl(char32_t point) {
  constexpr char32_t kBlanks[] = {0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  if (point < 0x20 || (point >= 0x7F && point < 0xA0)) return true;
  if (point >= 0x2000 && point <= 0x200A) return true;
  return std::find(std::begin(kBlanks), std::end(kBlanks), point) != std::end(kBlanks);
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Key KeyOf(const KeyInput &input) {
  // Names are tested before modifiers and text, so Enter with Ctrl is still Enter, whatever text
  // comes with it.
  if (Named(input, kEnterNames)) return Key::Enter;
  if (Named(input, kEscapeNames)) return Key::Escape;
  // Ctrl or Meta with a key is a command, not typing.
  if ((input.ctrl || input.meta) && !input.alt) return Key::Other;
  const auto point = OneCodePoint(input.text);
  return point && !IsBlankOrControl(*point) ? Key::Character : Key::Other;
}

bool Shifted(const KeyInput &input) {
  return input.shift || input.ctrl || input.alt || input.meta;
}

char AltLetter(const KeyInput &input) {
  // Ctrl together with Alt may be AltGr typing a character, so it must not count as a menu letter.
  if (!input.alt || input.ctrl || input.meta) return 0;
  if (input.text.size() == 1 && IsAsciiLetter(input.text[0])) return Lower(input.text[0]);
  constexpr std::string_view kPlace = "Key";
  // Reached when the text is not a plain letter. "KeyQ" has the needed 3 + 1 characters and gives
  // 'q'; "Digit1" fails and gives 0.
  if (input.code.size() == kPlace.size() + 1 && input.code.starts_with(kPlace) &&
      IsAsciiLetter(input.code.back()))
    return Lower(input.code.back());
  return 0;
}

bool EntersControl(FocusReason reason) {
  return reason == FocusReason::User || reason == FocusReason::Program;
}

BoxKey BoxKeyDown(const KeyInput &input) {
  const Key key = KeyOf(input);
  if (key != Key::Enter && key != Key::Escape) return {};
  // A repeat is still taken, so the toolkit does not act on it either, but it leaves the box open.
  return {.taken = true, .closes = !input.repeat};
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8_characters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorlane::sheets {
namespace {

// Runs a table of byte strings, sound and broken, through Utf8Characters and WithoutLastCharacter.
// Reading gives one U+FFFD for each byte outside a well-formed character, while dropping the last
// one takes trailing continuation bytes together with the byte before them, even where they form
// no character.
struct CharactersCase {
  const char *name;
  std::string text;
  std::u32string characters;
  std::string withoutLast;
  friend void PrintTo(const CharactersCase &c, std::ostream *out) { *out << c.name; }
};

class Utf8Text : public testing::TestWithParam<CharactersCase> {};

TEST_P(Utf8Text, ReadsEachCharacterAndDropsTheLastWhole) {
  EXPECT_EQ(Utf8Characters(GetParam().text), GetParam().characters);
  EXPECT_EQ(WithoutLastCharacter(GetParam().text), GetParam().withoutLast);
}

// "CutShort" shows the difference: its last two bytes read as two U+FFFD, yet both go at once and
// leave "a". In "LoneContinuation" only the "z" goes, and the stray byte stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Text,
    testing::Values(
        CharactersCase{"Empty", "", U"", ""}, CharactersCase{"Ascii", "Ann", U"Ann", "An"},
        CharactersCase{"TwoBytes", "Zo\xC3\xAB", U"Zoë", "Zo"},
        CharactersCase{"ThreeBytes", "88\xC2\xB0 \xE2\x80\xA6", U"88° …", "88° "},
        CharactersCase{"FourBytes", "a\xF0\x9F\x98\x80", U"a\U0001F600", "a"},
        CharactersCase{"LoneContinuation", "a\x80z", U"a\uFFFDz", "a\x80"},
        CharactersCase{"CutShort", "a\xE2\x80", U"a\uFFFD\uFFFD", "a"},
        CharactersCase{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD", ""},
        CharactersCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", ""},
        CharactersCase{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", ""},
        CharactersCase{"NoLeadByte", "\xF8\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", ""}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane::sheets

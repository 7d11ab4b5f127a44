// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_generator.h"

namespace vorlane::fuzz {

namespace {

constexpr std::string_view kOddCharacters[] = {
    "\t",     "\u00a0", "a",      "x",          "E",      "e", "+", "-", ".", ",",
    "\u066b", "\u00e9", "\u20ac", "\U0001F600", "\u0663", "0", "9", " ", "_", "\u2212"};

}  // namespace

std::string TextGenerator::Digits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) {
    // Runs of zeros and nines sit at the edges of rounding.
    const int kind = Below(10);
    digits += kind == 0 ? '0' : kind == 1 ? '9' : static_cast<char>('0' + Below(10));
  }
  return digits;
}

std::string TextGenerator::Exponent() {
  static constexpr int kNear[] = {0,   1,   18,  37,  38,   39,   40,   127,
                                  128, 499, 500, 501, 4931, 4950, 4999, 5000};
  std::string text = OneIn(2) ? "e" : "E";
  if (!OneIn(3)) text += OneIn(2) ? "-" : "+";
  if (OneIn(8)) return text;  // a letter and no digits
  const int near = kNear[Below(std::size(kNear))];
  const int value = std::max(0, near + Below(5) - 2);
  if (OneIn(6)) text += std::string(static_cast<std::size_t>(Below(4)), '0');
  return text + std::to_string(value);
}

std::string TextGenerator::Noise() {
  return std::string(kOddCharacters[Below(std::size(kOddCharacters))]);
}

std::string TextGenerator::Next(std::string_view separator) {
  std::string text;
  if (OneIn(4)) text += std::string(static_cast<std::size_t>(Below(OneIn(4) ? 70 : 4)), ' ');
  if (OneIn(2)) text += OneIn(2) ? "-" : "+";
  const int runLength = OneIn(5) ? Below(71) : Below(8);
  text += Digits(runLength);
  if (OneIn(2)) {
    text += OneIn(8) ? std::string(kSeparators[Below(3)]) : std::string(separator);
    text += Digits(OneIn(5) ? Below(71) : Below(8));
  }
  if (OneIn(3)) text += Exponent();
  if (OneIn(4)) text += std::string(static_cast<std::size_t>(Below(OneIn(3) ? 70 : 3)), ' ');
  // Now and then, something that does not belong, anywhere in the text.
  for (int n = OneIn(3) ? 1 + Below(3) : 0; n > 0; --n) {
    std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1));
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    text.insert(at, Noise());
  }
  return text;
}

Extended TextGenerator::NextStoredValue() {
  using namespace vorlane::literals;
  const int kind = Below(6);
  Extended value;
  if (kind == 0) {
    value = Extended(Below(100000)) / 100;  // what pupils type
  } else if (kind == 1) {
    value = Extended(Below(2000000)) / 20 + 0.05_ext;  // near the ties of one decimal
  } else if (kind == 2) {
    value = Extended::FromParts(false, random_() >> 24, Below(40) + 20);  // near 10^18
  } else {
    // Any 40-bit significand at any exponent a Real can have.
    value = Extended::FromParts(false, (random_() >> 24) | (1ULL << 39), Below(255) - 128 - 40 + 1);
  }
  return OneIn(2) ? -value : value;
}

}  // namespace vorlane::fuzz

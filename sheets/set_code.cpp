// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_code.h"

#include <array>
#include <cctype>

#include "class_set.h"

namespace vorlane::sheets {

namespace {

// Crockford's base 32: no I, L, O or U, so nothing reads as another symbol.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The first symbol is always one of these letters, so that no code is all digits and a
// bare number can only be an old seed.
constexpr std::string_view kFirstSymbols = "ABCDEFGHJKMNPQRS";

constexpr int kCodeLength = 8;
constexpr int kDataBits = 31;  // 18 of seed, 13 for the two counts
constexpr int kCheckBits = 8;
constexpr int kCountBits = 13;
constexpr std::uint32_t kDataMask = (1u << kDataBits) - 1;
constexpr int kCountValues = kMaxPupils * kMaxExercises;
static_assert(kCountValues <= (1 << kCountBits));
static_assert(kCodeSeeds == 1u << (kDataBits - kCountBits));

// An odd multiplier and its inverse modulo 2^31: with the shifts around it this spreads
// every bit of the seed over the whole code, so neighbouring seeds get unlike codes.
constexpr std::uint32_t kMultiplier = 0x2C1B3C6D;
constexpr std::uint32_t Inverse(std::uint32_t odd) {
  std::uint32_t inverse = odd;
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}
constexpr std::uint32_t kInverse = Inverse(kMultiplier);
static_assert(((kMultiplier * kInverse) & kDataMask) == 1);

// x ^ (x >> 16) undoes itself on 31 bits, since x >> 32 is nothing.
std::uint32_t Fold(std::uint32_t x) {
  return x ^ (x >> 16);
}
std::uint32_t Mix(std::uint32_t data) {
  return Fold((Fold(data) * kMultiplier) & kDataMask);
}
std::uint32_t Unmix(std::uint32_t mixed) {
  return Fold((Fold(mixed) * kInverse) & kDataMask);
}

// The remainder of the data times x^8 by x^8 + x^4 + x^3 + x^2 + 1. That polynomial is
// irreducible, so it divides no product of polynomials of lower degree: a changed symbol,
// an error d(x)·x^k, and two swapped neighbours, d(x)·(x^5 + 1)·x^k, are always caught.
std::uint32_t Check(std::uint32_t data) {
  std::uint64_t rest = static_cast<std::uint64_t>(data) << kCheckBits;
  constexpr std::uint64_t kPolynomial = 0x11D;
  for (int bit = kDataBits + kCheckBits - 1; bit >= kCheckBits; --bit) {
    if (rest & (std::uint64_t(1) << bit)) rest ^= kPolynomial << (bit - kCheckBits);
  }
  return static_cast<std::uint32_t>(rest);
}

int SymbolValue(std::string_view symbols, char c) {
  const auto at = symbols.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string EncodeSetCode(const SetCode &code) {
  const auto counts =
      static_cast<std::uint32_t>((code.pupils - 1) * kMaxExercises + (code.exercises - 1));
  const std::uint32_t mixed = Mix((code.seed << kCountBits) | counts);
  std::uint64_t word = (static_cast<std::uint64_t>(mixed) << kCheckBits) | Check(mixed);
  std::string text(kCodeLength + 1, '-');
  for (int i = kCodeLength - 1; i >= 1; --i) {
    text[static_cast<std::size_t>(i < 4 ? i : i + 1)] = kSymbols[word & 31];
    word >>= 5;
  }
  text[0] = kFirstSymbols[word];
  return text;
}

std::variant<SetCode, CodeFault> DecodeSetCode(std::string_view text) {
  std::string symbols;
  for (const char typed : text) {
    if (typed == '-' || std::isspace(static_cast<unsigned char>(typed))) continue;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    symbols += c;
  }
  if (symbols.size() != kCodeLength) return CodeFault::NotACode;
  const int first = SymbolValue(kFirstSymbols, symbols[0]);
  if (first < 0) return CodeFault::NotACode;
  std::uint64_t word = static_cast<std::uint64_t>(first);
  for (std::size_t i = 1; i < symbols.size(); ++i) {
    const int value = SymbolValue(kSymbols, symbols[i]);
    if (value < 0) return CodeFault::NotACode;
    word = (word << 5) | static_cast<std::uint64_t>(value);
  }
  const auto mixed = static_cast<std::uint32_t>(word >> kCheckBits);
  if (Check(mixed) != (word & ((1u << kCheckBits) - 1))) return CodeFault::Mistyped;
  const std::uint32_t data = Unmix(mixed);
  const auto counts = static_cast<int>(data & ((1u << kCountBits) - 1));
  if (counts >= kCountValues) return CodeFault::Mistyped;
  return SetCode{data >> kCountBits, counts / kMaxExercises + 1, counts % kMaxExercises + 1};
}

}  // namespace vorlane::sheets

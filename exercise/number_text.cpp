// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorlane {

namespace {

// Reads typed text into a Real and writes an Extended as display text. Reading walks the text once
// with a shared position, gathering digits and a power of ten that become an Extended and then a
// Real. Writing goes through a Decimal: ExactDigits expands the binary value in full with
// DecimalInteger, RoundDigits cuts it to the digits shown, and FixedForm or ExponentForm lays them
// out.
constexpr std::size_t kReadLimit = 63;
// Exponent digits are taken only while the exponent is below this, so it ends at 4999 at most and
// cannot overflow an int.
constexpr int kExponentCap = 500;
constexpr int kDisplayDigits = 18;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The leading `count` characters (not bytes) of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so the cut falls before a character's first
    // byte and does not split one.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == count) return text.substr(0, i);
  }
  return text;
}

// Significant digits of a non-negative value: value = 0.digits × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Keeps the leading `keep` digits, a dropped digit of 5 or more rounding up.
void RoundDigits(Decimal &number, int keep) {
  // The value is under a tenth of the last place kept: 0.03125 to no decimals has exponent -1, so
  // keep is -1 and nothing is left.
  if (keep < 0) {
    number.digits.clear();
    return;
  }
  if (static_cast<int>(number.digits.size()) <= keep) return;
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && number.digits[i] == '9') number.digits[i--] = '0';
  if (i >= 0) {
    ++number.digits[i];
  } else {
    // Every kept digit was 9, or none was kept: 0.75 to no decimals has keep 0 and becomes digit 1
    // with exponent 1, which is 1.
    number.digits.insert(0, 1, '1');
    ++number.exponent;
  }
}

// A non-negative integer as little-endian limbs of nine decimal digits.
class DecimalInteger {
 public:
  explicit DecimalInteger(std::uint64_t n) {
    for (; n != 0; n /= kBase) limbs_.push_back(static_cast<std::uint32_t>(n % kBase));
  }

  // Any factor up to 2^32 keeps every step within 64 bits.
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    // With a large factor the carry can pass 10^9, so it may need two new limbs.
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  // The digits, with no leading zero; empty for zero.
  std::string Digits() const {
    std::string text;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      char group[kLimbDigits];
      std::uint32_t n = *limb;
      for (int i = kLimbDigits - 1; i >= 0; --i, n /= 10)
        group[i] = static_cast<char>('0' + n % 10);
      text.append(group, kLimbDigits);
    }
    text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
    return text;
  }

 private:
  static constexpr int kLimbDigits = 9;
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// The decimal expansion of a finite value, exact.
Decimal ExactDigits(const Extended &value) {
  // 2^31 and 5^13 = 1220703125 are the largest powers of two and five that fit the 32-bit factor
  // of Multiply.
  constexpr int kTwoStep = 31;
  constexpr int kFiveStep = 13;
  Decimal number;
  const Extended::Parts parts = value.Decompose();
  if (parts.significand == 0) return number;
  DecimalInteger digits(parts.significand);
  int scale = 0;
  if (parts.exponent >= 0) {
    for (int left = parts.exponent; left > 0; left -= kTwoStep)
      digits.Multiply(std::uint32_t{1} << std::min(left, kTwoStep));
  } else {
    // m × 2^-k = m × 5^k × 10^-k
    for (int left = -parts.exponent; left > 0; left -= kFiveStep) {
      std::uint32_t power = 1;
      for (int i = std::min(left, kFiveStep); i > 0; --i) power *= 5;
      digits.Multiply(power);
    }
    scale = parts.exponent;
  }
  number.digits = digits.Digits();
  // For 3 × 2^-3 the product is 3 × 125 = 375 with scale -3, so the exponent is 3 - 3 = 0 and the
  // value reads 0.375.
  number.exponent = static_cast<int>(number.digits.size()) + scale;
  return number;
}

// Needs at least one non-zero digit, as front() is taken unchecked. Digits 15 with exponent 21
// give 1.5E20: the exponent drops by one because one digit moves before the separator.
std::string ExponentForm(Decimal number, std::string_view separator) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  std::string text(1, number.digits.front());
  if (number.digits.size() > 1) {
    text += separator;
    text += number.digits.substr(1);
  }
  return text + "E" + std::to_string(number.exponent - 1);
}

std::string FixedForm(const Decimal &number, int decimals, std::string_view separator) {
  // Digit for the power of ten `power`, zero outside the significant digits.
  const auto digitAt = [&number](int power) {
    const int index = number.exponent - 1 - power;
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index]
                                                                        : '0';
  };
  std::string text;
  for (int power = std::max(number.exponent - 1, 0); power >= 0; --power) text += digitAt(power);
  if (decimals > 0) {
    text += separator;
    for (int power = -1; power >= -decimals; --power) text += digitAt(power);
  }
  return text;
}

}  // namespace

std::optional<Real> ReadNumber(std::string_view text, std::string_view separator) {
  const std::string_view considered = FirstCharacters(text, kReadLimit);
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < considered.size() && considered[at] == ' ') ++at;
  };
  const auto takeDigits = [&](std::string &into) {
    while (at < considered.size() && IsDigit(considered[at])) into += considered[at++];
  };
  const auto takeSign = [&] {
    if (at < considered.size() && (considered[at] == '+' || considered[at] == '-'))
      return considered[at++] == '-';
    return false;
  };

  skipBlanks();
  const bool negative = takeSign();
  std::string wholeDigits, fractionDigits;
  takeDigits(wholeDigits);
  bool hasSeparator = false;
  // An empty separator would match anywhere, so it is ruled out first.
  if (!separator.empty() && considered.substr(at).starts_with(separator)) {
    hasSeparator = true;
    at += separator.size();
    takeDigits(fractionDigits);
  }
  if (wholeDigits.empty() && fractionDigits.empty() && !hasSeparator) return std::nullopt;

  int exponent = 0;
  if (at < considered.size() && (considered[at] == 'e' || considered[at] == 'E')) {
    ++at;
    const bool negativeExponent = takeSign();
    // 1e5000 stops at 500 with a digit unread, and the test for the end of the text then turns it
    // down. With no digits after the E the exponent stays 0.
    while (at < considered.size() && IsDigit(considered[at]) && exponent < kExponentCap)
      exponent = exponent * 10 + (considered[at++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  skipBlanks();
  if (at != considered.size()) return std::nullopt;

  std::string digits = wholeDigits + fractionDigits;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  // Zeros alone, or a separator alone, give a plain 0 whatever the sign or exponent.
  if (firstNonZero == std::string::npos) return Real();
  digits.erase(0, firstNonZero);
  // 12.5e1 gives digits 125 and scale 1 - 1 = 0, so 125.
  const int scale = exponent - static_cast<int>(fractionDigits.size());

  // Read at extended precision first; too large for it is too large for a Real, and too
  // small for it stores 0.
  const Extended value = Extended::FromDecimal(digits, scale);
  return Real::TryFrom(negative ? -value : value);
}

std::string FixedText(const Extended &value, int decimals, std::string_view separator) {
  Decimal number = ExactDigits(value);
  RoundDigits(number, kDisplayDigits);
  // Tested after the rounding, which can carry: 999999999999999999.5 becomes 10^18 with exponent
  // 19 and is shown as 1E18.
  if (number.exponent > kDisplayDigits) {
    return (value.SignBit() ? "-" : "") + ExponentForm(number, separator);
  }
  RoundDigits(number, number.exponent + decimals);
  // A value shown as zero gets no minus sign: -0.25 to no decimals is 0.
  const bool roundsToZero = number.digits.find_first_not_of('0') == std::string::npos;
  return (value.SignBit() && !roundsToZero ? "-" : "") + FixedForm(number, decimals, separator);
}

std::string WholeText(const Extended &value, std::string_view separator) {
  return FixedText(value, 0, separator);
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_number.h"

#include <mpfr.h>

#include <vector>

namespace vorlane::reference {

namespace {

// The bytes of each of the first `limit` characters of a UTF-8 text, by lead byte.
std::string_view LeadingCharacters(std::string_view text, int limit) {
  std::size_t end = 0;
  for (int n = 0; n < limit && end < text.size(); ++n) {
    const auto lead = static_cast<unsigned char>(text[end]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The step is held at the end of the text, in case the last character is cut short. With a
    // limit of 2, "€12" gives four bytes: three for the sign and one for the digit.
    end = std::min(text.size(), end + length);
  }
  return text.substr(0, end);
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// An mpfr number that clears itself.
struct Mpfr {
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value, precision); }
  ~Mpfr() { mpfr_clear(value); }
  // A copy would share the number's memory, and both destructors would clear it.
  Mpfr(const Mpfr &) = delete;
  Mpfr &operator=(const Mpfr &) = delete;
  mpfr_t value;
};

// 10^n as an integer.
mpz_class TenTo(unsigned long n) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, n);
  return power;
}

// n / 10^drop, a remainder of half or more rounding up (the numbers are never negative).
mpz_class DropDigitsRounding(const mpz_class &n, unsigned long drop) {
  if (drop == 0) return n;
  const mpz_class unit = TenTo(drop);
  // Adding half the unit before the truncating division rounds halves up: dropping two digits,
  // 1250 gives 1300 / 100 = 13 and 1249 gives 12.
  return (n + unit / 2) / unit;
}

}  // namespace

StoredValue StoredValue::FromParts(bool negative, std::uint64_t significand, long exponent) {
  StoredValue stored;
  stored.negative = negative;
  // Through two halves: an unsigned long may have only 32 bits.
  stored.significand = static_cast<unsigned long>(significand >> 32);
  stored.significand <<= 32;
  stored.significand += static_cast<unsigned long>(significand & 0xFFFFFFFFu);
  stored.exponent = exponent;
  return stored;
}

std::string StoredValue::Hex() const {
  const std::string sign = negative ? "-" : "";
  if (significand == 0) return sign + "0";
  mpz_class odd = significand;
  long power = exponent;
  // Counts the trailing zero bits, which needs the nonzero value ensured above. Moving them into
  // the exponent leaves an odd significand, the same spelling that ExactText gives the core's
  // values: 12 becomes 0x3p2.
  const auto zeros = static_cast<long>(mpz_scan1(odd.get_mpz_t(), 0));
  odd >>= zeros;
  power += zeros;
  return sign + "0x" + odd.get_str(16) + "p" + std::to_string(power);
}

std::optional<StoredValue> ReadNumber(std::string_view text, std::string_view separator) {
  // Whatever follows the 63rd character is ignored, not refused.
  const std::string_view s = LeadingCharacters(text, 63);
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Collects the digits from both sides of the separator without it; fractionDigits later corrects
  // the exponent. With a comma as separator, "1,25e3" becomes "125e1".
  std::string mantissa;
  long fractionDigits = 0;
  bool sawSomething = false;
  while (i < s.size() && Digit(s[i])) {
    mantissa += s[i++];
    sawSomething = true;
  }
  // A separator counts as something seen even without digits, so one standing alone reads as zero.
  if (!separator.empty() && s.compare(i, separator.size(), separator) == 0) {
    i += separator.size();
    sawSomething = true;
    while (i < s.size() && Digit(s[i])) {
      mantissa += s[i++];
      ++fractionDigits;
    }
  }
  if (!sawSomething) return std::nullopt;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // An e with no digits after it is accepted and leaves the exponent at 0.
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    while (i < s.size() && Digit(s[i])) {
      // Tested before the digit is added: 499 may still grow to 4999, but 500 takes no further
      // digit.
      if (exponent >= 500) return std::nullopt;  // a digit left over past the cap
      exponent = exponent * 10 + (s[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  if (i != s.size()) return std::nullopt;

  StoredValue stored;
  stored.negative = negative;
  // A zero returns here whatever its exponent, with its sign kept. The steps below need a nonzero
  // number, since MPFR gives a zero no meaningful exponent.
  if (mantissa.find_first_not_of('0') == std::string::npos) return stored;

  // Exactly as far as 64 bits go, nearest with ties to even, like the extended format.
  const std::string decimal = mantissa + "e" + std::to_string(exponent - fractionDigits);
  Mpfr x(64);
  mpfr_set_str(x.value, decimal.c_str(), 10, MPFR_RNDN);
  if (mpfr_get_exp(x.value) > 16384) return std::nullopt;  // beyond the extended format
  // MPFR's significands lie in [1/2, 1), so 2^-128 itself has exponent -127 and goes on. The test
  // comes before the rounding to 40 bits, so a value just below the limit is not rounded up to it.
  if (mpfr_get_exp(x.value) <= -128) return stored;        // below 2^-128: zero

  mpz_class wide;
  long wideExponent = mpfr_get_z_2exp(wide.get_mpz_t(), x.value);
  const long dropped = static_cast<long>(mpz_sizeinbase(wide.get_mpz_t(), 2)) - 40;
  if (dropped > 0) {
    // The highest dropped bit decides alone and has to be read before the shift discards it. Of 64
    // bits 24 are dropped, so this is bit 23.
    const bool halfOrMore = mpz_tstbit(wide.get_mpz_t(), dropped - 1);
    wide >>= dropped;
    if (halfOrMore) ++wide;
    wideExponent += dropped;
  }
  stored.significand = wide;
  stored.exponent = wideExponent;
  // Counted again because rounding up can carry into a 41st bit. The sum is one more than the
  // exponent of the top bit: 2^127 is 2^39 × 2^88, and 40 + 88 = 128 is refused.
  const long bits = static_cast<long>(mpz_sizeinbase(wide.get_mpz_t(), 2));
  if (bits + wideExponent > 127) return std::nullopt;  // 2^127 or more
  return stored;
}

std::string FixedText(const StoredValue &value, int decimals, std::string_view separator) {
  // The exact value as digits × 10^-scale.
  mpz_class digits = value.significand;
  long scale = 0;
  if (value.exponent >= 0) {
    digits <<= value.exponent;
  } else {
    mpz_class five;
    // Since 2^-k = 5^k × 10^-k, the decimal digits are exact: 3 × 2^-2 becomes 3 × 25 = 75 with
    // scale 2, which is 0.75.
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(-value.exponent));
    digits *= five;
    scale = -value.exponent;
  }
  // 18 significant digits first.
  const long length = digits == 0 ? 1 : static_cast<long>(digits.get_str().size());
  // This rounding has to come before the one to the decimals, as the two together can differ from
  // a single one: 0.4999999999999999999 becomes 0.5 here and then 1 with no decimals.
  if (length > 18) {
    digits = DropDigitsRounding(digits, static_cast<unsigned long>(length - 18));
    scale -= length - 18;
  }
  const std::string sign = value.negative ? "-" : "";
  if (digits != 0) {
    const long significant = static_cast<long>(digits.get_str().size());
    // The length is taken afresh, as rounding can carry into one more digit. For 12.34, held as
    // 1234 with scale 2, the exponent is 4 - 1 - 2 = 1.
    const long decimalExponent = significant - 1 - scale;
    if (decimalExponent >= 18) {
      std::string text = digits.get_str();
      while (text.size() > 1 && text.back() == '0') text.pop_back();
      std::string mantissa = text.substr(0, 1);
      if (text.size() > 1) mantissa += std::string(separator) + text.substr(1);
      return sign + mantissa + "E" + std::to_string(decimalExponent);
    }
  }
  // Then the decimals asked for.
  if (scale > decimals) {
    // For example, 2.5 without decimals is 25 with scale 1 and becomes 3. When there are too few
    // decimals, the other branch appends zeros: 5 with two decimals becomes 500.
    digits = DropDigitsRounding(digits, static_cast<unsigned long>(scale - decimals));
  } else {
    digits *= TenTo(static_cast<unsigned long>(decimals - scale));
  }
  const mpz_class unit = TenTo(static_cast<unsigned long>(decimals));
  const mpz_class whole = digits / unit;
  // Decided after the rounding, so a negative value that comes out as zero loses its sign: -0.004
  // with two decimals shows no minus.
  std::string text = (digits == 0 ? "" : sign) + whole.get_str();
  if (decimals > 0) {
    std::string fraction = mpz_class(digits % unit).get_str();
    // The remainder has lost its leading zeros: 105 with two decimals leaves 5, which must become
    // "05".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += std::string(separator) + fraction;
  }
  return text;
}

}  // namespace vorlane::reference

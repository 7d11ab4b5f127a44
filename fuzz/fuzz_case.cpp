// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_case.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "number_text.h"
#include "real.h"
#include "text_generator.h"

namespace vorlane::fuzz {

namespace {

// Runs a case through the core and compares the result, as text, with the answers the case
// carries. Check picks the path by the case's kind and returns nothing on agreement, or a message
// with the input and both answers. ToLine and FromLine turn a case into one line of tab-separated
// fields and back, so both must keep the same field order. FromLine refuses lines whose indexes or
// number of answers would not suit Check.
std::string Escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Taken as unsigned, so that bytes from 0x80 up compare as large values and print as two
    // hexadecimal digits, not as a sign-extended number.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

std::string PartsText(const Extended::Parts &p) {
  return ExactText(Extended::FromParts(p.negative, p.significand, p.exponent));
}

std::string ReadingText(const std::optional<Real> &value) {
  if (!value) return "not a number";
  const std::string text = ExactText(*value);
  return text == "-0" ? "0" : text;  // a zero's sign is never seen
}

std::optional<std::string> CheckDisplays(const Extended &value, std::string_view separator,
                                         const std::vector<std::string> &expected,
                                         std::size_t first, const std::string &input) {
  for (int decimals = 0; decimals <= 2; ++decimals) {
    const std::string core = FixedText(value, decimals, separator);
    // first is where the text with 0 decimals stands: 1 for a reading, whose entry 0 is the stored
    // value, and 0 for a display. A list that is too short makes at() throw.
    const std::string &wanted = expected.at(first + static_cast<std::size_t>(decimals));
    if (core != wanted)
      return input + " with " + std::to_string(decimals) + " decimals: core " + Escaped(core) +
             ", reference " + Escaped(wanted);
  }
  return std::nullopt;
}

Extended Evaluate(const FuzzCase &c) {
  const Extended a = Extended::FromParts(c.a.negative, c.a.significand, c.a.exponent);
  const Extended b = Extended::FromParts(c.b.negative, c.b.significand, c.b.exponent);
  switch (c.operation) {
    case Operation::kAdd:
      return a + b;
    case Operation::kSubtract:
      return a - b;
    case Operation::kMultiply:
      return a * b;
    case Operation::kDivide:
      return a / b;
    case Operation::kSqrt:
      return Sqrt(a);
    case Operation::kAtan:
      return Atan(a);
    case Operation::kDecimal:
      return Extended::FromDecimal(c.text, c.exponent);
  }
  // Reached only if operation holds none of the enumerators; FromLine refuses such numbers.
  return a;
}

std::string Describe(const FuzzCase &c) {
  // Indexed by the operation's number, so the order must match the first four enumerators. The
  // other three are handled by cases of their own and never reach the index.
  static constexpr const char *kSymbols[] = {" + ", " - ", " * ", " / "};
  switch (c.operation) {
    case Operation::kSqrt:
      return "sqrt " + PartsText(c.a);
    case Operation::kAtan:
      return "atan " + PartsText(c.a);
    case Operation::kDecimal:
      return "reading digits " + c.text + "e" + std::to_string(c.exponent);
    default:
      return PartsText(c.a) + kSymbols[static_cast<int>(c.operation)] + PartsText(c.b);
  }
}

// Fields of a line are separated by tabs; texts are written as hexadecimal bytes.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could be a negative char and give a negative index.
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // Both digits must be used up: "1g" stops after one character without an error, and only the
    // end pointer shows it. An empty field is valid and gives an empty text.
    if (error != std::errc() || end != hex.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

std::string PartsField(const Extended::Parts &p) {
  char text[64];
  // The sign is a character of its own because the significand is unsigned, which also keeps a
  // negative zero. Minus 1 × 2^-3 is written as "-1,-3".
  std::snprintf(text, sizeof text, "%c%llx,%d", p.negative ? '-' : '+',
                static_cast<unsigned long long>(p.significand), p.exponent);
  return text;
}

std::optional<Extended::Parts> ParseParts(std::string_view field) {
  Extended::Parts p;
  // The shortest field has four characters: sign, one digit, comma, one digit.
  if (field.size() < 4 || (field[0] != '+' && field[0] != '-')) return std::nullopt;
  p.negative = field[0] == '-';
  const std::size_t comma = field.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto sig = std::from_chars(field.data() + 1, field.data() + comma, p.significand, 16);
  const auto exp =
      std::from_chars(field.data() + comma + 1, field.data() + field.size(), p.exponent);
  if (sig.ec != std::errc() || exp.ec != std::errc()) return std::nullopt;
  return p;
}

}  // namespace

std::string ExactText(const Extended &value) {
  // Only a NaN differs from itself, so the comparison tells it from the infinities.
  if (!value.IsFinite()) return value == value ? (value.SignBit() ? "-inf" : "inf") : "nan";
  Extended::Parts p = value.Decompose();
  const std::string sign = p.negative ? "-" : "";
  if (p.significand == 0) return sign + "0";
  // Gives each value a single spelling, so that equal texts mean equal values: 12 as 0xc × 2^0
  // becomes 0x3p2. The loop ends because a zero significand has already returned.
  while ((p.significand & 1) == 0) {
    p.significand >>= 1;
    ++p.exponent;
  }
  char text[64];
  std::snprintf(text, sizeof text, "0x%llxp%d", static_cast<unsigned long long>(p.significand),
                p.exponent);
  return sign + text;
}

std::optional<std::string> Check(const FuzzCase &c) {
  // The index is not checked here; a case must come with a separator from 0 to 2, as FromLine
  // makes sure.
  const std::string_view separator = kSeparators[c.separator];
  switch (c.kind) {
    case FuzzCase::Kind::kReading: {
      const std::string input =
          "reading " + Escaped(c.text) + " (separator " + Escaped(separator) + ")";
      const std::optional<Real> core = ReadNumber(c.text, separator);
      const std::string got = ReadingText(core);
      if (got != c.expected.at(0))
        return input + ": core " + got + ", reference " + c.expected.at(0);
      // Both sides agree that the text is not a number, so there are no displays to compare.
      if (!core) return std::nullopt;
      return CheckDisplays(*core, separator, c.expected, 1, input);
    }
    case FuzzCase::Kind::kDisplay:
      return CheckDisplays(Extended::FromParts(c.a.negative, c.a.significand, c.a.exponent),
                           separator, c.expected, 0, "showing " + PartsText(c.a));
    case FuzzCase::Kind::kArithmetic: {
      const std::string got = ExactText(Evaluate(c));
      // Matching any one of the allowed results is enough; on a mismatch the message names just
      // the first.
      for (const std::string &allowed : c.expected)
        if (got == allowed) return std::nullopt;
      return Describe(c) + ": core " + got + ", reference " + c.expected.at(0);
    }
  }
  return std::nullopt;
}

std::string ToLine(const FuzzCase &c) {
  // The kind's enumerators are characters, so the line starts with a readable R, D or A.
  std::string line(1, static_cast<char>(c.kind));
  // Writing the text as hexadecimal keeps a tab or line break in it from splitting the line.
  line += '\t' + std::to_string(c.separator) + '\t' + Hex(c.text) + '\t' + PartsField(c.a) + '\t' +
          PartsField(c.b) + '\t' + std::to_string(static_cast<int>(c.operation)) + '\t' +
          std::to_string(c.exponent);
  for (const std::string &e : c.expected) line += '\t' + Hex(e);
  return line;
}

std::optional<FuzzCase> FromLine(const std::string &line) {
  std::vector<std::string_view> fields;
  std::string_view rest = line;
  for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos;
       rest.remove_prefix(tab + 1))
    fields.push_back(rest.substr(0, tab));
  // What follows the last tab is a field too, even when it is empty.
  fields.push_back(rest);
  // Seven fixed fields and at least one expected answer; the kind is a single character.
  if (fields.size() < 8 || fields[0].size() != 1) return std::nullopt;
  FuzzCase c;
  c.kind = static_cast<FuzzCase::Kind>(fields[0][0]);
  if (c.kind != FuzzCase::Kind::kReading && c.kind != FuzzCase::Kind::kDisplay &&
      c.kind != FuzzCase::Kind::kArithmetic)
    return std::nullopt;
  int operation = 0;
  const auto number = [](std::string_view field, int &into) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), into);
    // The number must fill the whole field, so "1x" is refused.
    return error == std::errc() && end == field.data() + field.size();
  };
  const auto text = Unhex(fields[2]);
  const auto a = ParseParts(fields[3]), b = ParseParts(fields[4]);
  // The ranges are checked before the separator can serve as an index and before the operation is
  // cast to its enumeration.
  if (!number(fields[1], c.separator) || c.separator < 0 || c.separator > 2 || !text || !a || !b ||
      !number(fields[5], operation) || operation < 0 ||
      operation > static_cast<int>(Operation::kDecimal) || !number(fields[6], c.exponent))
    return std::nullopt;
  c.text = *text;
  c.a = *a;
  c.b = *b;
  c.operation = static_cast<Operation>(operation);
  for (std::size_t i = 7; i < fields.size(); ++i) {
    const auto expected = Unhex(fields[i]);
    if (!expected) return std::nullopt;
    c.expected.push_back(*expected);
  }
  // Check reads the answers by position: three texts for a display, and for a reading that is a
  // number the stored value and three texts. These counts keep its at() calls within the list.
  const std::size_t wanted = c.kind == FuzzCase::Kind::kDisplay ? 3 : 1;
  if (c.expected.size() < wanted) return std::nullopt;
  if (c.kind == FuzzCase::Kind::kReading && c.expected[0] != "not a number" &&
      c.expected.size() != 4)
    return std::nullopt;
  return c;
}

}  // namespace vorlane::fuzz

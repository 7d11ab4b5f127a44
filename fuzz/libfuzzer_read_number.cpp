// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: ReadNumber on any bytes must neither crash nor misbehave; on bytes that
// are UTF-8 text, as an entry's always is, it must also agree with the reference.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "number_text.h"
#include "reference_number.h"
#include "text_generator.h"

namespace {

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the separator, the rest is the entry's text.
  const std::string_view separator = vorlane::fuzz::kSeparators[data[0] % 3];
  const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
  const auto core = vorlane::ReadNumber(text, separator);
  if (core) (void)vorlane::FixedText(*core, 1, separator);
  if (!IsUtf8(text)) return 0;
  const auto expected = vorlane::reference::ReadNumber(text, separator);
  if (core.has_value() != expected.has_value()) std::abort();
  if (core) {
    const vorlane::Extended::Parts parts = vorlane::Extended(*core).Decompose();
    const auto stored = vorlane::reference::StoredValue::FromParts(
        parts.negative, parts.significand, parts.exponent);
    // A zero's sign is never seen.
    const bool bothZero = parts.significand == 0 && expected->significand == 0;
    if (!bothZero && stored.Hex() != expected->Hex()) std::abort();
  }
  return 0;
}

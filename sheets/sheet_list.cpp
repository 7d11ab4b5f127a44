// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "trimmed.h"

namespace vorlane::sheets {

namespace {

std::optional<int> SheetNumber(std::string_view text, int pupils) {
  // Trimmed here, for each number by itself, so "3, 7 - 9" is read like "3,7-9".
  text = Trimmed(text);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > pupils)
    return std::nullopt;
  return value;
}

}  // namespace

std::variant<std::vector<int>, Message> ReadSheetList(const std::string &text, int pupils) {
  const Message fault = catalogue::Say(
      "%1: %2", "--sheets",
      catalogue::Say("expected sheet numbers from 1 to %1, such as 3,7-9, got '%2'", pupils, text));
  std::vector<int> sheets;
  std::string_view rest = text;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const auto dash = item.find('-');
    // Without a dash substr takes the whole item, and `last` is then the same number. In "1-2-3"
    // the part after the first dash is "2-3", which is no number, so the list is refused.
    const auto first = SheetNumber(item.substr(0, dash), pupils);
    const auto last =
        dash == std::string_view::npos ? first : SheetNumber(item.substr(dash + 1), pupils);
    // An empty item has no number, so "", "3," and "3,,7" are refused, as is a range that runs
    // backwards, such as "9-7".
    if (!first || !last || *last < *first) return fault;
    for (int sheet = *first; sheet <= *last; ++sheet) sheets.push_back(sheet);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Sorted first, because std::unique drops only neighbours: "7-9,3,8" gives 7 8 9 3 8, then 3 7 8
  // 8 9, then 3 7 8 9.
  std::sort(sheets.begin(), sheets.end());
  sheets.erase(std::unique(sheets.begin(), sheets.end()), sheets.end());
  return sheets;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_text.h"

#include <algorithm>

namespace vorlane::sheets {

namespace {

// The length of the UTF-8 sequence at the start of `bytes`, or 0 when it is not text.
std::size_t TextCharacterLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    const bool control = lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r';
    return control || lead == 0x7f ? 0 : 1;
  }
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3f);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

char DelimiterOf(std::string_view bytes) {
  const std::string_view first = bytes.substr(0, bytes.find('\n'));
  const auto commas = std::count(first.begin(), first.end(), ',');
  const auto semicolons = std::count(first.begin(), first.end(), ';');
  return semicolons > commas ? ';' : ',';
}

}  // namespace

std::variant<CsvText, CsvFault> ReadCsv(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xef\xbb\xbf") bytes.remove_prefix(3);
  CsvText text{DelimiterOf(bytes), {}};
  int line = 1;
  CsvRow row{line, {std::string()}};
  bool quoted = false;
  bool rowHasText = false;
  const auto endRow = [&] {
    if (rowHasText || row.fields.size() > 1 || !row.fields.front().empty())
      text.rows.push_back(std::move(row));
    row = CsvRow{line, {std::string()}};
    rowHasText = false;
  };
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t length = TextCharacterLength(bytes.substr(at));
    const int column = static_cast<int>(row.fields.size());
    if (length == 0) return CsvFault{line, column, "bytes that are not text"};
    const char c = bytes[at];
    std::string &field = row.fields.back();
    if (quoted) {
      if (c == '"' && at + 1 < bytes.size() && bytes[at + 1] == '"') {
        field += '"';
        at += 2;
        continue;
      }
      if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        field.append(bytes.substr(at, length));
      }
    } else if (c == '"' && field.find_first_not_of(' ') == std::string::npos) {
      field.clear();
      quoted = true;
      rowHasText = true;
    } else if (c == text.delimiter) {
      row.fields.emplace_back();
    } else if (c == '\n') {
      ++line;
      endRow();
    } else if (c != '\r') {
      field.append(bytes.substr(at, length));
    }
    at += length;
  }
  if (quoted)
    return CsvFault{row.line, static_cast<int>(row.fields.size()), "a quote is not closed"};
  endRow();
  return text;
}

std::string CsvField(std::string_view text, char delimiter) {
  const bool needsQuotes =
      text.find_first_of(std::string{delimiter, '"', '\n', '\r'}) != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!needsQuotes) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string CsvLine(const std::vector<std::string> &fields, char delimiter) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += delimiter;
    line += CsvField(fields[i], delimiter);
  }
  return line + "\n";
}

}  // namespace vorlane::sheets

namespace vorlane::sheets {

std::vector<std::vector<std::string>> ReadPastedCells(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      cells.emplace_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace vorlane::sheets

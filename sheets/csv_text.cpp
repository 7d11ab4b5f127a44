// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_text.h"

#include <algorithm>

#include "text_encoding.h"

namespace vorlane::sheets {

namespace {

// The length of the character at the start of `text`, or 0 when it is not one a file of
// answers may hold: control characters other than tab and line ends are not.
std::size_t TextCharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const bool control =
      (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7f;
  return control ? 0 : Utf8Length(text);
}

// The delimiter that the first line holding any uses most: ',', ';' or a tab. A line
// before the header may name the set, and holds none until a spreadsheet pads it.
char DelimiterOf(std::string_view text) {
  const std::string_view delimiters = ",;\t";
  std::string_view line = text;
  while (!line.empty()) {
    const std::size_t end = line.find_first_of("\r\n");
    const std::string_view first = line.substr(0, end);
    if (first.find_first_of(delimiters) != std::string_view::npos) {
      char most = ',';
      for (const char delimiter : delimiters)
        if (std::count(first.begin(), first.end(), delimiter) >
            std::count(first.begin(), first.end(), most))
          most = delimiter;
      return most;
    }
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
  }
  return ',';
}

}  // namespace

std::variant<CsvText, CsvFault> ReadCsv(std::string_view bytes) {
  const DecodedText decoded = DecodeText(bytes);
  const std::string_view text = decoded.text;
  CsvText csv{DelimiterOf(text), decoded.encoding, {}};
  int line = 1;
  CsvRow row{line, {std::string()}};
  bool quoted = false;
  bool rowHasText = false;
  const auto endRow = [&] {
    if (rowHasText || row.fields.size() > 1 || !row.fields.front().empty())
      csv.rows.push_back(std::move(row));
    row = CsvRow{line, {std::string()}};
    rowHasText = false;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = TextCharacterLength(text.substr(at));
    const int column = static_cast<int>(row.fields.size());
    if (length == 0) return CsvFault{line, column, catalogue::Say("bytes that are not text")};
    const char c = text[at];
    // A line ends at CR LF, LF or CR alone, as Windows, Unix and old Macs end them.
    const bool lineEnd = c == '\n' || c == '\r';
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') length = 2;
    std::string &field = row.fields.back();
    if (quoted) {
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        at += 2;
        continue;
      }
      if (c == '"') {
        quoted = false;
      } else {
        if (lineEnd) ++line;
        field.append(text.substr(at, length));
      }
    } else if (c == '"' && field.find_first_not_of(' ') == std::string::npos) {
      field.clear();
      quoted = true;
      rowHasText = true;
    } else if (c == csv.delimiter) {
      row.fields.emplace_back();
    } else if (lineEnd) {
      ++line;
      endRow();
    } else {
      field.append(text.substr(at, length));
    }
    at += length;
  }
  if (quoted)
    return CsvFault{row.line, static_cast<int>(row.fields.size()),
                    catalogue::Say("a quote is not closed")};
  endRow();
  return csv;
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

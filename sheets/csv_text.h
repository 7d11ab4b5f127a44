// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "message.h"
#include "text_encoding.h"

namespace vorlane::sheets {

// A spreadsheet's rows as it exports them: fields split by ',', by ';' (as spreadsheets
// in comma-decimal regions write them) or by tabs (as Excel's "Unicode text"), quoted with
// '"' where they hold the delimiter, a quote or a line break.
struct CsvRow {
  int line = 0;  // where the row starts, from 1
  std::vector<std::string> fields;
};

struct CsvText {
  char delimiter = ',';
  TextEncoding encoding = TextEncoding::Utf8;
  std::vector<CsvRow> rows;
};

// Where a file goes wrong: line and field (column) from 1, and in what way.
struct CsvFault {
  int line = 0;
  int column = 0;
  catalogue::Message message;
};

// The delimiter is the one that the first line holding any uses most. The bytes are read
// as DecodeText reads them; what is not text there, and control characters other than
// tab and line ends, are a fault. Lines end at CR LF, LF or CR.
std::variant<CsvText, CsvFault> ReadCsv(std::string_view bytes);

// One field, quoted when it has to be.
std::string CsvField(std::string_view text, char delimiter);
// Fields joined into one line, with its line end.
std::string CsvLine(const std::vector<std::string> &fields, char delimiter);

}  // namespace vorlane::sheets

namespace vorlane::sheets {

// Cells as a spreadsheet puts them on the clipboard: a line per row, a tab between cells.
std::vector<std::vector<std::string>> ReadPastedCells(std::string_view text);

}  // namespace vorlane::sheets

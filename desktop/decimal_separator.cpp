// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_separator.h"

#include <QLocale>

std::string SystemDecimalSeparator() {
  const QString symbol = QLocale::system().decimalPoint();
  if (symbol.isEmpty()) return ".";
  // A character beyond the 16-bit range takes two UTF-16 units, and taking one would split it.
  const qsizetype length = symbol.front().isHighSurrogate() && symbol.size() > 1 ? 2 : 1;
  return symbol.left(length).toStdString();
}

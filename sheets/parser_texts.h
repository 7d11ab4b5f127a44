// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>
#include <string>

namespace vorlane::sheets {

// Qt's own texts of the command line's help and refusals ("Usage: %1", "Unknown option
// '%1'."), which QCommandLineParser asks its translators for, from the catalogue.
class ParserTexts : public QTranslator {
 public:
  explicit ParserTexts(std::string language) : language_(std::move(language)) {}
  QString translate(const char *context, const char *sourceText, const char *disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }

 private:
  std::string language_;
};

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_names.h"

#include <string_view>

namespace vorlane::sheets {

namespace {

bool EndsWith(const std::string &name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = name[name.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string KeyPathFor(const std::string &sheetsPath) {
  return sheetsPath.substr(0, sheetsPath.size() - 4) + "-key.pdf";
}

std::string AnswersPathFor(const std::string &sheetsPath) {
  return ReportStemFor(sheetsPath) + "-answers.csv";
}

std::string ReportStemFor(const std::string &name) {
  for (const std::string_view suffix :
       {"-answers.csv", "-report.pdf", "-report.csv", "-markbook.csv", ".pdf", ".csv"}) {
    if (EndsWith(name, suffix)) return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

std::string ReportPdfPath(const std::string &stem) {
  return stem + "-report.pdf";
}

std::string ReportCsvPath(const std::string &stem) {
  return stem + "-report.csv";
}

std::string MarkbookCsvPath(const std::string &stem) {
  return stem + "-markbook.csv";
}

}  // namespace vorlane::sheets

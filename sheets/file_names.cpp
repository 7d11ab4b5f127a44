// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_names.h"

#include <string_view>

namespace vorlane::sheets {

namespace {

// Derives file names by cutting a known ending off the given name and adding another. It works on
// strings alone, so a directory in the name is kept and no file is touched.
bool EndsWith(const std::string &name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = name[name.size() - suffix.size() + i];
    // Only the name is folded, so suffixes must be passed in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string KeyPathFor(const std::string &sheetsPath) {
  // Four characters are cut unchecked, so the name must end in something like ".pdf".
  return sheetsPath.substr(0, sheetsPath.size() - 4) + "-key.pdf";
}

std::string AnswersPathFor(const std::string &sheetsPath) {
  return ReportStemFor(sheetsPath) + "-answers.csv";
}

std::string ReportStemFor(const std::string &name) {
  // An answers file may be Excel's "Unicode text", which it names .txt.
  for (const std::string_view suffix :
       {"-answers.csv", "-answers.txt", "-answers.tsv", "-report.pdf", "-report.csv",
        "-markbook.csv", ".pdf", ".csv", ".txt", ".tsv"}) {
    // The first match ends the search, so long endings come before short ones: with ".csv" first,
    // "class-answers.csv" would give "class-answers".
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

ReportFiles ReportFilesOfStem(const std::string &stem) {
  return {ReportPdfPath(stem), ReportCsvPath(stem), MarkbookCsvPath(stem)};
}

ReportFiles ReportFilesNamed(const std::string &name) {
  // An answers file goes by its stem, or the report's CSV would take the answers' own name.
  if (EndsWith(name, "-answers.csv") || !(EndsWith(name, ".pdf") || EndsWith(name, ".csv")))
    return ReportFilesOfStem(ReportStemFor(name));
  const std::string base = name.substr(0, name.size() - 4);
  return {base + ".pdf", base + ".csv", MarkbookCsvPath(ReportStemFor(name))};
}

}  // namespace vorlane::sheets

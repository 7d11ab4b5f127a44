// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vorlane::sheets {

// The names a set's files and a report's take from the one the teacher gave; the bytes
// given, whatever their encoding.

// The pupil sheets' file when the teacher names none.
inline constexpr const char *kSheetsFileName = "vorlane-sheets.pdf";

// "class.pdf" gives "class-key.pdf".
std::string KeyPathFor(const std::string &sheetsPath);
// "class.pdf" gives "class-answers.csv" beside it.
std::string AnswersPathFor(const std::string &sheetsPath);
// "class", "class.pdf", "class-answers.csv" (or .txt or .tsv) or "class-report.pdf" all give
// the stem "class", where the report's files go as "class-report.pdf" and
// "class-report.csv".
std::string ReportStemFor(const std::string &name);
std::string ReportPdfPath(const std::string &stem);
std::string ReportCsvPath(const std::string &stem);
// The markbook beside them, a line a pupil: "class-markbook.csv".
std::string MarkbookCsvPath(const std::string &stem);

// A report's files.
struct ReportFiles {
  std::string pdf;
  std::string csv;
  std::string markbook;
};
// "class" gives class-report.pdf, class-report.csv and class-markbook.csv.
ReportFiles ReportFilesOfStem(const std::string &stem);
// Where a teacher who names the report wants it: "report.pdf" (or "report.csv") gives
// report.pdf, report.csv and report-markbook.csv; "class-answers.csv", or a name with
// neither ending such as "class", gives the files of the stem "class".
ReportFiles ReportFilesNamed(const std::string &name);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mark_answers.h"

#include "save_marks.h"

namespace vorlane::sheets {

std::variant<MarkedFile, std::string> MarkAnswersFile(const SetOptions &options,
                                                      const std::string &path,
                                                      const std::string &separator) {
  std::string bytes;
  if (auto failure = ReadWholeFile(path, bytes)) return *failure;
  auto read = ReadAnswers(bytes, options);
  if (const auto *fault = std::get_if<CsvFault>(&read))
    return path + ", " + FaultText(*fault, options.exercises);
  MarkedFile marked{MakeClassSet(options), std::move(std::get<AnswersFile>(read)), {}};
  marked.marks = MarkClass(marked.set, marked.answers, separator);
  return marked;
}

MarkOutcome MarkAndReport(const SetOptions &options, const std::string &path,
                          const std::string &stem, const std::string &separator) {
  const auto marked = MarkAnswersFile(options, path, separator);
  if (const auto *failure = std::get_if<std::string>(&marked)) return {false, *failure};
  const MarkedFile &file = std::get<MarkedFile>(marked);
  if (auto failure = SaveClassReport(file.set, file.marks, file.answers.delimiter, separator, stem))
    return {false, "--output: " + *failure};
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : file.marks.sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  return {true, "Marked " + std::to_string(file.marks.sheets.size()) +
                    " sheets: " + std::to_string(right) + " right of " + std::to_string(done) +
                    " done. Wrote " + ReportPdfPath(stem) + ", " + ReportCsvPath(stem) + " and " +
                    MarkbookCsvPath(stem) + "."};
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mark_answers.h"

#include <sys/stat.h>

#include "answers_to_mark.h"
#include "save_marks.h"

namespace vorlane::sheets {

using catalogue::Say;

namespace {

// Marks a file of answers against the class set that the options make, then saves a report on it.
// The file is read and checked before the set is made, because the set's language can depend on
// the answers. The report's names are worked out first, compared with the answers file by device
// and inode, and written to last. Where either file cannot be examined, as when a report does not
// exist yet, the two paths are compared as text.
bool SameFile(const std::string &a, const std::string &b) {
  struct stat first;
  struct stat second;
  if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return a == b;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

std::variant<MarkedFile, Message> MarkAnswersFile(const SetOptions &options,
                                                  const std::optional<std::string> &askedLanguage,
                                                  const std::string &path,
                                                  const std::string &separator) {
  std::string bytes;
  if (auto failure = ReadWholeFile(path, bytes)) return *failure;
  auto read = ReadAnswersToMark(bytes, path, options);
  if (const auto *refusal = std::get_if<Message>(&read)) return *refusal;
  AnswersToMark &file = std::get<AnswersToMark>(read);
  SetOptions set = options;
  // Chosen while file.answers is still whole, since building MarkedFile moves the answers out. The
  // choice goes into a copy because the options belong to the caller.
  set.language = MarkingLanguage(askedLanguage, file.answers, options.language);
  MarkedFile marked{MakeClassSet(set), std::move(file.answers), {}, std::move(file.warnings)};
  // Runs after the move, on the set and answers that marked itself now holds.
  marked.marks = MarkClass(marked.set, marked.answers, separator);
  return marked;
}

MarkOutcome MarkAndReport(const SetOptions &options,
                          const std::optional<std::string> &askedLanguage, const std::string &path,
                          const std::optional<std::string> &output, const std::string &separator) {
  const ReportFiles files =
      output ? ReportFilesNamed(*output) : ReportFilesOfStem(ReportStemFor(path));
  // Where the failure lies: the option the teacher gave, or the files that they did not name.
  const std::string place = output ? "--output" : files.pdf + ", " + files.csv;
  auto marked = MarkAnswersFile(options, askedLanguage, path, separator);
  if (const auto *failure = std::get_if<Message>(&marked)) return {false, *failure, {}};
  const MarkedFile &file = std::get<MarkedFile>(marked);
  // Has to come before SaveClassReport, which would otherwise write over the answers. A link to
  // the answers file under another name is caught too, since stat follows it.
  if (SameFile(files.csv, path) || SameFile(files.pdf, path) || SameFile(files.markbook, path))
    return {false, Say("%1: %2", place, Say("the report would replace the answers file %1", path)),
            file.warnings};
  if (auto failure =
          SaveClassReport(file.set, file.marks, file.answers.delimiter, separator, files))
    return {false, Say("%1: %2", place, *failure), file.warnings};
  // TRANSLATORS: %1 says how many sheets were marked, %2 and %3 are the report's files, %4
  // the markbook's.
  return {
      true,
      Say("%1 Wrote %2, %3 and %4.", MarkedText(file.marks), files.pdf, files.csv, files.markbook),
      file.warnings};
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "answers_file.h"
#include "class_set.h"
#include "marking.h"

namespace vorlane::sheets {

// An answers file read, checked against its set and marked.
struct MarkedFile {
  ClassSet set;
  AnswersFile answers;
  ClassMarks marks;
  std::vector<Message> warnings;  // of how the file was read
};

// Reads the answers file at `path` (the bytes given) for the set the options make and
// marks it; or says, naming the file, line and column, why it cannot be marked. The set is
// in the language the teacher asked for, else the one the file names, else the options'
// (MarkingLanguage).
std::variant<MarkedFile, Message> MarkAnswersFile(const SetOptions &options,
                                                  const std::optional<std::string> &askedLanguage,
                                                  const std::string &path,
                                                  const std::string &separator);

// Marks the file and writes the report: at `output` where the teacher gave one (as
// ReportFilesNamed takes it), else beside the answers file, `class-answers.csv` giving
// `class-report.pdf` and `class-report.csv`. Says what it wrote, or why it wrote nothing,
// and what the teacher should know of how the file was read.
struct MarkOutcome {
  bool done = false;
  Message message;
  std::vector<Message> warnings;
};
MarkOutcome MarkAndReport(const SetOptions &options,
                          const std::optional<std::string> &askedLanguage, const std::string &path,
                          const std::optional<std::string> &output, const std::string &separator);

}  // namespace vorlane::sheets

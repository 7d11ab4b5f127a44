// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>

#include "answers_file.h"
#include "class_set.h"
#include "marking.h"

namespace vorlane::sheets {

// An answers file read, checked against its set and marked.
struct MarkedFile {
  ClassSet set;
  AnswersFile answers;
  ClassMarks marks;
};

// Reads the answers file at `path` (the bytes given) for the set the options make and
// marks it; or says, naming the file, line and column, why it cannot be marked.
std::variant<MarkedFile, std::string> MarkAnswersFile(const SetOptions &options,
                                                      const std::string &path,
                                                      const std::string &separator);

// Marks the file and writes the report at `stem`; says what it wrote, or why it wrote
// nothing.
struct MarkOutcome {
  bool done = false;
  std::string message;
};
MarkOutcome MarkAndReport(const SetOptions &options, const std::string &path,
                          const std::string &stem, const std::string &separator);

}  // namespace vorlane::sheets

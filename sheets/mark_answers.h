// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <variant>

#include "class_set.h"
#include "marking.h"

namespace vorlane::sheets {

// An answers file read, checked against its set and marked.
struct MarkedFile {
  ClassSet set;
  AnswersFile answers;
  ClassMarks marks;
};

// Reads the answers file at `path` for the set the options make and marks it; or says,
// naming the file, line and column, why it cannot be marked.
std::variant<MarkedFile, QString> MarkAnswersFile(const SetOptions &options, const QString &path,
                                                  const std::string &separator);

// Marks the file and writes the report beside `stem`; returns what it wrote, or why it
// wrote nothing.
struct MarkOutcome {
  bool done = false;
  QString message;
};
MarkOutcome MarkAndReport(const SetOptions &options, const QString &path, const QString &stem,
                          const std::string &separator);

}  // namespace vorlane::sheets

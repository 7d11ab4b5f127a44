// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "class_set.h"
#include "file_names.h"
#include "marking.h"

namespace vorlane::sheets {

// Paths are the bytes the user gave, as for the sheets themselves.

// Writes the set's blank answers template, unless the file there already holds answers
// that a teacher typed: those are never overwritten. Returns what went wrong, or nothing;
// `kept` tells whether an earlier file was left as it was.
std::optional<Message> SaveAnswersTemplate(const SetOptions &options, const std::string &sheetsPath,
                                           bool &kept);

// Reads the whole of a file into `bytes`; returns what went wrong, or nothing.
std::optional<Message> ReadWholeFile(const std::string &path, std::string &bytes);
// Writes a file whole, beside its place, and puts it there once complete; with `mode`
// when one is given.
std::optional<Message> SaveWholeFile(const std::string &path, std::string_view bytes,
                                     std::optional<mode_t> mode = std::nullopt);

// Writes the report's PDF and CSV and the markbook CSV, all or none.
std::optional<Message> SaveClassReport(const ClassSet &set, const ClassMarks &marks, char delimiter,
                                       std::string_view separator, const ReportFiles &files);

}  // namespace vorlane::sheets

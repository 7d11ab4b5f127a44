// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <variant>

#include "class_set.h"
#include "marking.h"

namespace vorlane::sheets {

// "class.pdf" gives "class-answers.csv" beside it.
QString AnswersPathFor(const QString &sheetsPath);
// "class", "class.pdf", "class-answers.csv" or "class-report.pdf" all give the stem
// "class", where the report's two files go as "class-report.pdf" and "class-report.csv".
QString ReportStemFor(const QString &name);
QString ReportPdfPath(const QString &stem);
QString ReportCsvPath(const QString &stem);

// Writes the set's blank answers template, unless the file there already holds answers
// that a teacher typed: those are never overwritten. Returns what went wrong, or nothing;
// `kept` tells whether an earlier file was left as it was.
std::optional<QString> SaveAnswersTemplate(const SetOptions &options, const QString &sheetsPath,
                                           bool &kept);

// The whole of a file, or what went wrong in words for the user.
std::variant<QByteArray, QString> ReadWholeFile(const QString &path);
// Writes a file whole, through a file beside it renamed over it once complete.
std::optional<QString> SaveWholeFile(const QString &path, const QByteArray &bytes);

// Writes the report's PDF and CSV, both or neither.
std::optional<QString> SaveClassReport(const ClassSet &set, const ClassMarks &marks, char delimiter,
                                       std::string_view separator, const QString &stem);

}  // namespace vorlane::sheets

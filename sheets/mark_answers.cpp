// SPDX-License-Identifier: GPL-3.0-or-later
#include "mark_answers.h"

#include <QDir>

#include "answers_file.h"
#include "save_marks.h"

namespace vorlane::sheets {

std::variant<MarkedFile, QString> MarkAnswersFile(const SetOptions &options, const QString &path,
                                                  const std::string &separator) {
  const auto bytes = ReadWholeFile(path);
  if (const auto *failure = std::get_if<QString>(&bytes)) return *failure;
  const QByteArray &content = std::get<QByteArray>(bytes);
  const auto read = ReadAnswers(std::string_view(content.constData(), content.size()), options);
  if (const auto *fault = std::get_if<CsvFault>(&read))
    return QStringLiteral("%1, %2").arg(
        QDir::toNativeSeparators(path),
        QString::fromStdString(FaultText(*fault, options.exercises)));
  MarkedFile marked{MakeClassSet(options), std::get<AnswersFile>(read), {}};
  marked.marks = MarkClass(marked.set, marked.answers, separator);
  return marked;
}

MarkOutcome MarkAndReport(const SetOptions &options, const QString &path, const QString &stem,
                          const std::string &separator) {
  const auto marked = MarkAnswersFile(options, path, separator);
  if (const auto *failure = std::get_if<QString>(&marked)) return {false, *failure};
  const MarkedFile &file = std::get<MarkedFile>(marked);
  if (const auto failure =
          SaveClassReport(file.set, file.marks, file.answers.delimiter, separator, stem))
    return {false, QStringLiteral("--output: ") + *failure};
  int right = 0;
  int done = 0;
  for (const MarkedSheet &sheet : file.marks.sheets) {
    right += sheet.right;
    done += sheet.done;
  }
  return {true, QStringLiteral("Marked %1 sheets: %2 right of %3 done. Wrote %4 and %5.")
                    .arg(file.marks.sheets.size())
                    .arg(right)
                    .arg(done)
                    .arg(QDir::toNativeSeparators(ReportPdfPath(stem)),
                         QDir::toNativeSeparators(ReportCsvPath(stem)))};
}

}  // namespace vorlane::sheets

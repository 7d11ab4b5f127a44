// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_marks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include "answers_file.h"
#include "report_pages.h"

namespace vorlane::sheets {

namespace {

QString Shown(const QString &path) {
  return QStringLiteral("'%1'").arg(QDir::toNativeSeparators(path));
}

std::optional<QString> CheckFolder(const QString &path) {
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.exists() || !folder.isDir())
    return QStringLiteral("the folder %1 does not exist").arg(Shown(folder.filePath()));
  if (QFileInfo(path).isDir()) return QStringLiteral("%1 is a folder").arg(Shown(path));
  return std::nullopt;
}

std::optional<QString> Open(QSaveFile &file) {
  if (auto failure = CheckFolder(file.fileName())) return failure;
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("cannot write %1 (%2)").arg(Shown(file.fileName()), file.errorString());
  return std::nullopt;
}

std::optional<QString> WriteFailure(const QSaveFile &file) {
  if (file.error() == QFileDevice::NoError) return std::nullopt;
  return QStringLiteral("could not write %1 (%2)").arg(Shown(file.fileName()), file.errorString());
}

QByteArray Bytes(const std::string &text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString AnswersPathFor(const QString &sheetsPath) {
  return ReportStemFor(sheetsPath) + QStringLiteral("-answers.csv");
}

QString ReportStemFor(const QString &name) {
  for (const QString &suffix :
       {QStringLiteral("-answers.csv"), QStringLiteral("-report.pdf"),
        QStringLiteral("-report.csv"), QStringLiteral(".pdf"), QStringLiteral(".csv")}) {
    if (name.endsWith(suffix, Qt::CaseInsensitive)) return name.left(name.size() - suffix.size());
  }
  return name;
}

QString ReportPdfPath(const QString &stem) {
  return stem + QStringLiteral("-report.pdf");
}

QString ReportCsvPath(const QString &stem) {
  return stem + QStringLiteral("-report.csv");
}

std::optional<QString> SaveAnswersTemplate(const SetOptions &options, const QString &sheetsPath,
                                           bool &kept) {
  const QString path = AnswersPathFor(sheetsPath);
  kept = false;
  if (QFileInfo(path).isFile()) {
    const auto earlier = ReadWholeFile(path);
    const auto *bytes = std::get_if<QByteArray>(&earlier);
    if (!bytes || HasTypedAnswers(std::string_view(bytes->constData(), bytes->size()))) {
      kept = true;
      return std::nullopt;
    }
  }
  return SaveWholeFile(path, Bytes(AnswersTemplate(options)));
}

std::variant<QByteArray, QString> ReadWholeFile(const QString &path) {
  QFile file(path);
  if (QFileInfo(path).isDir()) return QStringLiteral("%1 is a folder").arg(Shown(path));
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("cannot read %1 (%2)").arg(Shown(path), file.errorString());
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return QStringLiteral("could not read %1 (%2)").arg(Shown(path), file.errorString());
  return bytes;
}

std::optional<QString> SaveWholeFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (auto failure = Open(file)) return failure;
  file.write(bytes);
  if (auto failure = WriteFailure(file)) return failure;
  if (!file.commit()) return QStringLiteral("could not finish %1").arg(Shown(path));
  return std::nullopt;
}

std::optional<QString> SaveClassReport(const ClassSet &set, const ClassMarks &marks, char delimiter,
                                       std::string_view separator, const QString &stem) {
  QSaveFile pdf(ReportPdfPath(stem));
  QSaveFile csv(ReportCsvPath(stem));
  if (auto failure = Open(pdf)) return failure;
  if (auto failure = Open(csv)) return failure;
  {
    QPdfWriter writer(&pdf);
    writer.setTitle(QStringLiteral("Vorlane class report, seed %1").arg(set.options.seed));
    writer.setCreator(QStringLiteral("vorlane-sheets"));
    PaintClassReport(writer, set, marks, separator);
  }
  csv.write(Bytes(ReportCsv(marks, delimiter)));
  if (auto failure = WriteFailure(pdf)) return failure;
  if (auto failure = WriteFailure(csv)) return failure;
  if (!pdf.commit() || !csv.commit())
    return QStringLiteral("could not finish %1").arg(Shown(ReportPdfPath(stem)));
  return std::nullopt;
}

}  // namespace vorlane::sheets

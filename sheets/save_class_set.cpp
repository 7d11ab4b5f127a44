// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_class_set.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

QString Shown(const QString &path) {
  return QStringLiteral("'%1'").arg(QDir::toNativeSeparators(path));
}

std::optional<QString> Render(QSaveFile &file, const ClassSet &set, const QString &title,
                              void (*paint)(QPagedPaintDevice &, const ClassSet &)) {
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("cannot write in the folder %1 (%2)")
        .arg(Shown(QFileInfo(file.fileName()).absolutePath()), file.errorString());
  QPdfWriter writer(&file);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("vorlane-sheets"));
  paint(writer, set);
  if (file.error() != QFileDevice::NoError)
    return QStringLiteral("could not write %1 (%2)")
        .arg(Shown(file.fileName()), file.errorString());
  return std::nullopt;
}

}  // namespace

QString SheetsPathFor(const QString &output) {
  if (output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return output;
  return output + QStringLiteral(".pdf");
}

QString KeyPathFor(const QString &sheetsPath) {
  return sheetsPath.left(sheetsPath.size() - 4) + QStringLiteral("-key.pdf");
}

std::optional<QString> SaveClassSet(const ClassSet &set, const QString &sheetsPath) {
  const QFileInfo target(sheetsPath);
  const QFileInfo folder(target.absolutePath());
  if (!folder.exists() || !folder.isDir())
    return QStringLiteral("the folder %1 does not exist").arg(Shown(folder.filePath()));
  for (const QString &path : {sheetsPath, KeyPathFor(sheetsPath)}) {
    if (QFileInfo(path).isDir()) return QStringLiteral("%1 is a folder").arg(Shown(path));
  }

  const QString seed = QString::number(set.options.seed);
  QSaveFile sheets(sheetsPath);
  QSaveFile key(KeyPathFor(sheetsPath));
  if (auto failure = Render(sheets, set, QStringLiteral("Vorlane class sheets, seed ") + seed,
                            &PaintPupilSheets))
    return failure;
  if (auto failure =
          Render(key, set, QStringLiteral("Vorlane answer key, seed ") + seed, &PaintAnswerKey))
    return failure;
  if (!sheets.commit() || !key.commit())
    return QStringLiteral("could not finish %1").arg(Shown(sheetsPath));
  return std::nullopt;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_class_set.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

QString Shown(const QString &path) {
  return QStringLiteral("'%1'").arg(QDir::toNativeSeparators(path));
}

std::optional<QString> Render(QSaveFile &file, const QString &title,
                              const std::function<void(QPagedPaintDevice &)> &paint) {
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("cannot write in the folder %1 (%2)")
        .arg(Shown(QFileInfo(file.fileName()).absolutePath()), file.errorString());
  QPdfWriter writer(&file);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("vorlane-sheets"));
  paint(writer);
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

std::optional<QString> SaveClassSet(const ClassSet &set, const QString &sheetsPath,
                                    const QPageRanges &pages) {
  const QFileInfo target(sheetsPath);
  const QFileInfo folder(target.absolutePath());
  if (!folder.exists() || !folder.isDir())
    return QStringLiteral("the folder %1 does not exist").arg(Shown(folder.filePath()));
  for (const QString &path : {sheetsPath, KeyPathFor(sheetsPath)}) {
    if (QFileInfo(path).isDir()) return QStringLiteral("%1 is a folder").arg(Shown(path));
  }

  QSaveFile sheets(sheetsPath);
  QSaveFile key(KeyPathFor(sheetsPath));
  if (auto failure = Render(sheets, SheetsTitle(set), [&](QPagedPaintDevice &device) {
        PaintPupilSheets(device, set, pages);
      }))
    return failure;
  if (auto failure = Render(key, KeyTitle(set),
                            [&](QPagedPaintDevice &device) { PaintAnswerKey(device, set); }))
    return failure;
  if (!sheets.commit() || !key.commit())
    return QStringLiteral("could not finish %1").arg(Shown(sheetsPath));
  return std::nullopt;
}

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole before they take their names: until they are put in place, a folder
// shows nothing of them, so that a run killed between two files leaves nothing behind.
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "pending_file.h"

using vorlane::sheets::PendingFile;
using vorlane::sheets::PutInPlace;

namespace {

QStringList Files(const QString &folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

bool HasUnnamedFiles(const QString &folder) {
  const int fd = open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

}  // namespace

class PendingFileTest : public QObject {
  Q_OBJECT

 private slots:
  void finishedFilesHaveNoNameUntilPutInPlace() {
    QTemporaryDir folder;
    if (!HasUnnamedFiles(folder.path())) QSKIP("this file system has no unnamed files");
    auto sheets = PendingFile::Open(folder.filePath("set.pdf").toStdString());
    auto key = PendingFile::Open(folder.filePath("set-key.pdf").toStdString());
    QVERIFY(sheets.index() == 0 && key.index() == 0);
    PendingFile &sheetsFile = *std::get<0>(sheets);
    PendingFile &keyFile = *std::get<0>(key);

    sheetsFile.Write("sheets", 6);
    QVERIFY(!sheetsFile.Finish());
    QCOMPARE(Files(folder.path()), QStringList());  // while the key is still being written
    keyFile.Write("key", 3);
    QVERIFY(!keyFile.Finish());
    QCOMPARE(Files(folder.path()), QStringList());

    QVERIFY(!PutInPlace({&keyFile, &sheetsFile}));
    QCOMPARE(Files(folder.path()), (QStringList{"set-key.pdf", "set.pdf"}));
    QFile written(folder.filePath("set.pdf"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("sheets"));
  }
};

QTEST_GUILESS_MAIN(PendingFileTest)
#include "pending_file_tests.moc"

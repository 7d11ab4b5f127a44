// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_class_set.h"

#include <sys/stat.h>

#include <QIODevice>
#include <QPdfWriter>
#include <functional>
#include <memory>

#include "pending_file.h"
#include "sheet_pages.h"

namespace vorlane::sheets {

namespace {

// Saves a class set as PDF, either the pupils' sheets with their answer key or the sheets alone.
// SheetsPathFor turns what was typed into a path or a message. Each save then opens its pending
// files, has Render paint into them through PendingDevice, and calls PutInPlace only once every
// one has finished. An empty optional means success.
bool EndsWithPdf(const std::string &name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char &c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".pdf";
}

// What the PDF writer writes goes into the pending file, which keeps any failure.
class PendingDevice : public QIODevice {
 public:
  explicit PendingDevice(PendingFile &file) : file_(file) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 size) override {
    file_.Write(data, static_cast<std::size_t>(size));
    // Claims the full size even if the write failed: the failure stays in the pending file until
    // Render asks Finish for it.
    return size;
  }

 private:
  PendingFile &file_;
};

using Paint = std::function<void(QPagedPaintDevice &)>;

std::optional<Message> Render(PendingFile &file, const QString &title, const Paint &paint) {
  {
    // This scope ends the writer, then the device it writes to, before Finish, so the PDF's
    // closing bytes are in the file by then.
    PendingDevice device(file);
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("vorlane-sheets"));
    paint(writer);
  }
  return file.Finish();
}

using Opened = std::variant<std::unique_ptr<PendingFile>, Message>;

}  // namespace

SheetsPath SheetsPathFor(const std::string &output) {
  // With no slash, rfind gives npos and adding 1 wraps to 0, so "week3" is kept whole; "out/"
  // leaves an empty name.
  const std::string name = output.substr(output.rfind('/') + 1);
  struct stat status;
  if (!output.empty() && stat(output.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    return {{}, catalogue::Say("'%1' is a folder", output)};
  if (name.empty() || name == "." || name == ".." || (EndsWithPdf(name) && name.size() == 4))
    // TRANSLATORS: %1 is what the teacher gave as the sheets' file, such as a folder's name.
    return {{}, catalogue::Say("expected a file name, got '%1'", output)};
  // "week3" becomes "week3.pdf", while "Week3.PDF" stays as typed.
  return {EndsWithPdf(output) ? output : output + ".pdf", {}};
}

std::optional<Message> SaveClassSet(const ClassSet &set, const std::string &sheetsPath,
                                    const QPageRanges &pages) {
  Opened sheets = PendingFile::Open(sheetsPath);
  if (auto *failure = std::get_if<Message>(&sheets)) return *failure;
  // Both files are opened before either is painted, so a path that cannot be opened is reported
  // early.
  Opened key = PendingFile::Open(KeyPathFor(sheetsPath));
  if (auto *failure = std::get_if<Message>(&key)) return *failure;
  PendingFile &sheetsFile = *std::get<0>(sheets);
  PendingFile &keyFile = *std::get<0>(key);
  if (SameFile(sheetsFile, keyFile))
    return catalogue::Say("'%1' and '%2' are the same file", keyFile.path(), sheetsFile.path());

  if (auto failure = Render(sheetsFile, SheetsTitle(set), [&](QPagedPaintDevice &device) {
        PaintPupilSheets(device, set, pages);
      }))
    return failure;
  // The page ranges narrow the sheets only; the key is painted for the whole set.
  if (auto failure = Render(keyFile, KeyTitle(set),
                            [&set](QPagedPaintDevice &device) { PaintAnswerKey(device, set); }))
    return failure;
  // The key first: its name is the longer, so the likelier to be refused.
  return PutInPlace({&keyFile, &sheetsFile});
}

std::optional<Message> SaveSheets(const ClassSet &set, const std::string &path,
                                  const QPageRanges &pages) {
  Opened file = PendingFile::Open(path);
  if (auto *failure = std::get_if<Message>(&file)) return *failure;
  PendingFile &pending = *std::get<0>(file);
  if (auto failure = Render(pending, SheetsTitle(set), [&](QPagedPaintDevice &device) {
        PaintPupilSheets(device, set, pages);
      }))
    return failure;
  return PutInPlace({&pending});
}

}  // namespace vorlane::sheets

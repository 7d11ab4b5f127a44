// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "message.h"

namespace vorlane::sheets {

using catalogue::Message;

// A file written out of sight beside the one it will replace, and put in its place only
// once complete. Paths are the bytes the user gave, whatever their encoding; a failure is a
// message to word in the user's language, with the system's reason in the system's words.
class PendingFile {
 public:
  // Follows a link at `path` to the file it names, so that the link stays. Refuses a
  // folder, a device and a folder that is not there; creates the hidden file to write.
  // The file gets `mode` when one is given, whatever the umask; else the mode of the file
  // it replaces, or the umask's.
  static std::variant<std::unique_ptr<PendingFile>, Message> Open(
      const std::string &path, std::optional<mode_t> mode = std::nullopt);
  ~PendingFile();  // removes what was written unless it was put in place
  PendingFile(const PendingFile &) = delete;
  PendingFile &operator=(const PendingFile &) = delete;

  // Keeps the first failure; later writes are dropped.
  void Write(const char *data, std::size_t size);
  // Writes out what is buffered, to the disk itself: the last chance for a write to fail.
  // Where the file system can, the file has no name in the folder until PutInPlace.
  std::optional<Message> Finish();

  const std::string &path() const { return path_; }
  // The file that will be replaced, with any links followed.
  const std::string &target() const { return target_; }

 private:
  PendingFile(std::string path, std::string target)
      : path_(std::move(path)), target_(std::move(target)) {}
  std::optional<Message> Flush();
  std::optional<Message> Name();
  std::optional<Message> Close();
  friend std::optional<Message> PutInPlace(const std::vector<PendingFile *> &files);

  std::string path_;
  std::string target_;
  std::string temporary_;  // its name in the folder, once it has one
  int fd_ = -1;
  bool anonymous_ = false;  // not yet linked into the folder
  int error_ = 0;
  std::vector<char> buffer_;
};

// Puts every finished file in its place, or none: should one fail, those already placed
// give way to the files they replaced again.
std::optional<Message> PutInPlace(const std::vector<PendingFile *> &files);

// Whether two paths, links followed, name one file.
bool SameFile(const PendingFile &one, const PendingFile &other);

}  // namespace vorlane::sheets

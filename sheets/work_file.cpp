// SPDX-License-Identifier: GPL-3.0-or-later
#include "work_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

#include "save_marks.h"

namespace vorlane::sheets {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

using catalogue::Message;
using catalogue::Say;

// Makes every missing folder on the way; the last one only for its owner.
std::optional<Message> MakeFolder(const std::string &folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    const bool last = slash == std::string::npos;
    if (mkdir(part.c_str(), last ? kFolderMode : 0777) != 0 && errno != EEXIST)
      // TRANSLATORS: this and the next messages say why what is typed in the marking window
      // cannot be kept: %1 is a folder or a file, the last %n the system's reason.
      return Say("cannot make the folder '%1' (%2)", part, std::strerror(errno));
    if (last) return std::nullopt;
  }
}

// Held while it lives; the system lets it go should the program end. A save holds it for
// milliseconds: after two seconds without it (a program stopped while saving, a file system
// without locks) the window goes on without it rather than stop answering.
class FolderLock {
 public:
  explicit FolderLock(const std::string &folder)
      : fd_(open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode)) {
    for (int tries = 0; fd_ >= 0 && tries < 400; ++tries) {
      if (flock(fd_, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) return;
      usleep(5000);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock &) = delete;
  FolderLock &operator=(const FolderLock &) = delete;

 private:
  int fd_;
};

}  // namespace

WorkFile::WorkFile(std::string folder, const SetOptions &options)
    : folder_(std::move(folder)),
      options_(options),
      path_(folder_ + "/marking-seed" + std::to_string(options.seed) + "-" +
            std::to_string(options.pupils) + "x" + std::to_string(options.exercises) + ".csv") {}

std::string WorkFile::AsidePath() const {
  return path_.substr(0, path_.size() - 4) + "-unreadable.csv";
}

std::optional<Message> WorkFile::Prepare() const {
  if (auto failure = MakeFolder(folder_)) return failure;
  if (chmod(folder_.c_str(), kFolderMode) != 0)
    return Say("cannot keep the folder '%1' private (%2)", folder_, std::strerror(errno));
  DIR *listing = opendir(folder_.c_str());
  if (!listing) return Say("cannot read the folder '%1' (%2)", folder_, std::strerror(errno));
  while (const dirent *entry = readdir(listing)) {
    struct stat status;
    if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && (status.st_mode & 07777) != kFileMode)
      fchmodat(dirfd(listing), entry->d_name, kFileMode, 0);
  }
  closedir(listing);
  return std::nullopt;
}

std::optional<WorkFile::Version> WorkFile::VersionNow() const {
  struct stat status;
  if (stat(path_.c_str(), &status) != 0) return std::nullopt;
  return Version{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                 status.st_mtim.tv_nsec};
}

// The cells the file holds now.
CellGrid WorkFile::Read(const CellGrid &seen, Synced &synced) {
  const CellGrid empty = EmptyGrid(options_.pupils, options_.exercises);
  const auto version = VersionNow();
  if (!version) {
    synced.forgotten = seen != empty;
    seenVersion_.reset();
    return empty;
  }
  synced.read = true;
  if (version == seenVersion_) return seen;
  std::string bytes;
  const bool readable = !ReadWholeFile(path_, bytes);
  const auto file =
      readable ? ReadAnswers(bytes, options_) : std::variant<AnswersFile, CsvFault>(CsvFault{});
  if (const auto *answers = std::get_if<AnswersFile>(&file)) {
    seenVersion_ = version;
    return GridOf(*answers, options_.pupils, options_.exercises);
  }
  // A teacher may still want what is in it.
  std::rename(path_.c_str(), AsidePath().c_str());
  synced.read = false;
  synced.setAside = true;
  seenVersion_.reset();
  return seen;
}

WorkFile::Synced WorkFile::Sync(const CellGrid &seen, const CellGrid &here, char delimiter) {
  const FolderLock lock(folder_);
  Synced synced;
  const CellGrid saved = Read(seen, synced);
  synced.cells = MergedCells(saved, seen, here);
  // Written when that changes it; where there is no file, when anything is typed.
  if (synced.cells == (synced.read ? saved : EmptyGrid(options_.pupils, options_.exercises)))
    return synced;
  synced.failure =
      SaveWholeFile(path_, AnswersText(AnswersOf(synced.cells, delimiter), options_), kFileMode);
  seenVersion_ = synced.failure ? std::nullopt : VersionNow();
  return synced;
}

std::optional<Message> WorkFile::Forget() {
  const FolderLock lock(folder_);
  seenVersion_.reset();
  for (const std::string &file : {path_, AsidePath()}) {
    if (unlink(file.c_str()) != 0 && errno != ENOENT)
      return Say("cannot delete '%1' (%2)", file, std::strerror(errno));
  }
  return std::nullopt;
}

}  // namespace vorlane::sheets

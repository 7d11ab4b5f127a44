// SPDX-License-Identifier: GPL-3.0-or-later
#include "pending_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

namespace vorlane::sheets {

namespace {

using catalogue::Say;

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kMaxLinks = 40;

// The system's reason, in the system's words.
std::string Reason(int error) {
  return std::strerror(error);
}

Message CannotWriteIn(const std::string &folder, int error) {
  // TRANSLATORS: this and the messages after it say why a file could not be written; the
  // %1 in quotes is a file or a folder, the last %n in brackets the system's reason.
  return Say("cannot write in the folder '%1' (%2)", folder, Reason(error));
}

Message CouldNotWrite(const std::string &path, int error) {
  return Say("could not write '%1' (%2)", path, Reason(error));
}

// What could not be done, and where an earlier file had to stay when it could not be put back.
Message KeptAside(const Message &failure, const std::string &path, const std::string &aside,
                  int error) {
  return Say("%1; the earlier '%2' is kept as '%3' (%4)", failure, path, aside, Reason(error));
}

std::string FolderOf(const std::string &path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string Absolute(const std::string &path) {
  if (!path.empty() && path.front() == '/') return path;
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here)) return path;
  return path == "." ? std::string(here) : std::string(here) + "/" + path;
}

// The file a path names once every link on its last part is followed; it need not exist.
std::variant<std::string, int> FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t size = readlink(path.c_str(), link.data(), link.size());
    if (size < 0) return errno;
    link.resize(static_cast<std::size_t>(size));
    const bool asWritten = link.front() == '/' || path.find('/') == std::string::npos;
    path = asWritten ? link : FolderOf(path) + "/" + link;
  }
  return ELOOP;
}

// Temporary files that a signal to end the program should not leave behind. A kill that
// cannot be caught still can; a file opened without a name (where the system allows it)
// cannot be left.
struct Leftover {
  char path[PATH_MAX];
  volatile std::sig_atomic_t used;
};
Leftover leftovers[8];

extern "C" void RemoveLeftoversAndEnd(int signal) {
  for (Leftover &leftover : leftovers) {
    if (leftover.used) unlink(leftover.path);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchForEndingSignals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    struct sigaction current;
    // A signal that the caller chose to ignore stays ignored.
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      std::signal(signal, &RemoveLeftoversAndEnd);
  }
  // Past a file-size limit a write then fails and is reported, rather than ending the program.
  struct sigaction current;
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
    std::signal(SIGXFSZ, SIG_IGN);
}

void Remember(const std::string &path) {
  for (Leftover &leftover : leftovers) {
    if (leftover.used || path.size() >= sizeof leftover.path) continue;
    std::memcpy(leftover.path, path.c_str(), path.size() + 1);
    leftover.used = 1;
    return;
  }
}

void Forget(const std::string &path) {
  for (Leftover &leftover : leftovers) {
    if (leftover.used && path == leftover.path) leftover.used = 0;
  }
}

// A fresh hidden name in a folder, short enough for any file name the folder allows.
std::string HiddenName(const std::string &folder) {
  static std::mt19937 random{std::random_device{}()};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = folder + "/.vorlane-sheets-";
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// Runs `attempt` on fresh hidden names until one is free; returns the name, or errno.
template <typename Attempt>
std::variant<std::string, int> OnFreeName(const std::string &folder, Attempt attempt) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = HiddenName(folder);
    if (attempt(name)) return name;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// A second name for the file at `path`, to put it back by if need be; `moved` when the file
// system has no second names and the file itself had to move there.
std::variant<std::string, int> KeepAside(const std::string &path, bool &moved) {
  moved = false;
  auto aside = OnFreeName(FolderOf(path), [&path](const std::string &name) {
    return link(path.c_str(), name.c_str()) == 0;
  });
  const int *error = std::get_if<int>(&aside);
  if (!error || (*error != EPERM && *error != EOPNOTSUPP && *error != EMLINK && *error != ENOSYS))
    return aside;
  moved = true;
  return OnFreeName(FolderOf(path), [&path](const std::string &name) {
    const int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    if (rename(path.c_str(), name.c_str()) == 0) return true;
    const int renameError = errno;
    unlink(name.c_str());
    errno = renameError == EEXIST ? EIO : renameError;
    return false;
  });
}

void SyncFolder(const std::string &folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the files themselves are already on the disk
  close(fd);
}

}  // namespace

std::variant<std::unique_ptr<PendingFile>, Message> PendingFile::Open(const std::string &path,
                                                                      std::optional<mode_t> mode) {
  const auto followed = FollowLinks(path);
  // TRANSLATORS: a file, and the system's reason it could not be reached.
  if (const int *error = std::get_if<int>(&followed)) return Say("'%1' (%2)", path, Reason(*error));
  const std::string &target = std::get<std::string>(followed);
  const std::string folder = FolderOf(target);

  struct stat status;
  if (stat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT) return Say("the folder '%1' does not exist", Absolute(folder));
    return CannotWriteIn(Absolute(folder), errno);
  }
  if (!S_ISDIR(status.st_mode)) return Say("'%1' is not a folder", Absolute(folder));
  const bool replacing = stat(target.c_str(), &status) == 0;
  if (replacing && S_ISDIR(status.st_mode)) return Say("'%1' is a folder", path);
  if (replacing && !S_ISREG(status.st_mode)) return Say("'%1' is not a regular file", path);

  WatchForEndingSignals();
  std::unique_ptr<PendingFile> file(new PendingFile(path, target));
  if (access("/proc/self/fd", X_OK) == 0) {
    file->fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode.value_or(0666));
    file->anonymous_ = file->fd_ >= 0;
    if (!file->anonymous_ && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
      return CannotWriteIn(Absolute(folder), errno);
  }
  if (!file->anonymous_) {
    const auto named = OnFreeName(folder, [&file, mode](const std::string &name) {
      file->fd_ = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode.value_or(0666));
      return file->fd_ >= 0;
    });
    if (const int *error = std::get_if<int>(&named)) return CannotWriteIn(Absolute(folder), *error);
    file->temporary_ = std::get<std::string>(named);
    Remember(file->temporary_);
  }
  // Not every file system keeps modes.
  if (mode)
    fchmod(file->fd_, *mode);
  else if (replacing)
    fchmod(file->fd_, status.st_mode & 07777);
  file->buffer_.reserve(kBufferSize);
  return file;
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    Forget(temporary_);
  }
}

void PendingFile::Write(const char *data, std::size_t size) {
  if (error_) return;
  if (buffer_.size() + size > kBufferSize) {
    Flush();
    if (size > kBufferSize) {
      buffer_.assign(data, data + size);
      Flush();
      return;
    }
  }
  buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<Message> PendingFile::Flush() {
  std::size_t written = 0;
  while (!error_ && written < buffer_.size()) {
    const ssize_t part = write(fd_, buffer_.data() + written, buffer_.size() - written);
    if (part >= 0)
      written += static_cast<std::size_t>(part);
    else if (errno != EINTR)
      error_ = errno;
  }
  buffer_.clear();
  if (error_) return CouldNotWrite(path_, error_);
  return std::nullopt;
}

std::optional<Message> PendingFile::Finish() {
  if (auto failure = Flush()) return failure;
  if (fsync(fd_) != 0 && errno != EINVAL) return CouldNotWrite(path_, errno);
  return anonymous_ ? std::nullopt : Close();
}

// An unnamed file gets its hidden name only now, as it is put in place, so that a run
// killed while writing the next file leaves nothing behind.
std::optional<Message> PendingFile::Name() {
  if (!anonymous_) return std::nullopt;
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  const auto named = OnFreeName(FolderOf(target_), [&self](const std::string &name) {
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
  if (const int *error = std::get_if<int>(&named)) return CouldNotWrite(path_, *error);
  temporary_ = std::get<std::string>(named);
  Remember(temporary_);
  anonymous_ = false;
  return Close();
}

std::optional<Message> PendingFile::Close() {
  const int closed = close(fd_);
  fd_ = -1;
  if (closed != 0 && errno != EINTR) return CouldNotWrite(path_, errno);
  return std::nullopt;
}

std::optional<Message> PutInPlace(const std::vector<PendingFile *> &files) {
  struct Placed {
    PendingFile *file;
    std::string aside;  // the file it replaced, or empty when there was none
  };
  std::vector<Placed> placed;
  // Puts back what the files already placed replaced; says where one had to stay.
  const auto undo = [&placed](Message failure) {
    for (auto done = placed.rbegin(); done != placed.rend(); ++done) {
      const std::string &target = done->file->target_;
      if (done->aside.empty()) {
        unlink(target.c_str());
      } else if (rename(done->aside.c_str(), target.c_str()) != 0) {
        failure = KeptAside(failure, done->file->path_, done->aside, errno);
      }
    }
    return failure;
  };

  for (PendingFile *file : files)
    if (auto failure = file->Name()) return failure;
  for (PendingFile *file : files) {
    std::string aside;
    bool moved = false;
    struct stat status;
    if (lstat(file->target_.c_str(), &status) == 0) {
      const auto kept = KeepAside(file->target_, moved);
      if (const int *error = std::get_if<int>(&kept))
        return undo(Say("could not replace '%1' (%2)", file->path_, Reason(*error)));
      aside = std::get<std::string>(kept);
    }
    if (rename(file->temporary_.c_str(), file->target_.c_str()) != 0) {
      Message failure = CouldNotWrite(file->path_, errno);
      if (!aside.empty() && !moved)
        unlink(aside.c_str());
      else if (!aside.empty() && rename(aside.c_str(), file->target_.c_str()) != 0)
        failure = KeptAside(failure, file->path_, aside, errno);
      return undo(failure);
    }
    Forget(file->temporary_);
    file->temporary_.clear();
    placed.push_back({file, aside});
  }
  for (const Placed &done : placed) {
    if (!done.aside.empty()) unlink(done.aside.c_str());
    SyncFolder(FolderOf(done.file->target_));
  }
  return std::nullopt;
}

bool SameFile(const PendingFile &one, const PendingFile &other) {
  const auto canonical = [](const std::string &target) {
    char folder[PATH_MAX];
    if (!realpath(FolderOf(target).c_str(), folder)) return target;
    const auto slash = target.rfind('/');
    return std::string(folder) + "/" +
           (slash == std::string::npos ? target : target.substr(slash + 1));
  };
  if (canonical(one.target()) == canonical(other.target())) return true;
  struct stat first, second;
  return stat(one.target().c_str(), &first) == 0 && stat(other.target().c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace vorlane::sheets

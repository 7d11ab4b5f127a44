// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "cell_grid.h"
#include "class_set.h"
#include "message.h"

namespace vorlane::sheets {

// What a marking window types for a set, kept in a file of the answers file's format in a
// folder of its own: one file per set, shared by every window open on that set, readable
// by its owner alone (the folder 0700, the files 0600). Paths are bytes.
class WorkFile {
 public:
  WorkFile(std::string folder, const SetOptions &options);

  const std::string &folder() const { return folder_; }
  const std::string &path() const { return path_; }
  // Where a file that cannot be read is set aside, never overwritten.
  std::string AsidePath() const;

  // Makes the folder, and puts right the modes of the folder and of what is in it, as an
  // earlier version left them; returns what went wrong, or nothing.
  std::optional<catalogue::Message> Prepare() const;

  struct Synced {
    CellGrid cells;     // the file's cells now, as this window should show them
    bool read = false;  // the file was there and was read
    bool setAside = false;
    bool forgotten = false;  // gone since this window saw cells in it: forgotten elsewhere
    std::optional<catalogue::Message> failure;  // could not be written; `cells` as typed here
  };
  // Under a lock that other windows' saves wait for: reads the file, puts into it the cells
  // this window changed since it last saw the file (`seen`, now `here`), and writes it
  // again, whole, if that changed it. A file that cannot be read is set aside, and what
  // this window saw stands for it.
  Synced Sync(const CellGrid &seen, const CellGrid &here, char delimiter);

  // Deletes the set's file and any copy of it set aside; returns what went wrong, or nothing.
  std::optional<catalogue::Message> Forget();

 private:
  // Tells one version of the file from the next, as each save puts a new file in place.
  struct Version {
    dev_t device;
    ino_t inode;
    off_t size;
    long long seconds;
    long nanoseconds;
    bool operator==(const Version &) const = default;
  };
  std::optional<Version> VersionNow() const;
  CellGrid Read(const CellGrid &seen, Synced &synced);

  std::string folder_;
  SetOptions options_;
  std::string path_;
  // The file as this window last read or wrote it, when its cells are those it saw; a save
  // then need not read it again.
  std::optional<Version> seenVersion_;
};

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageRanges>
#include <optional>
#include <string>

#include "class_set.h"
#include "file_names.h"

namespace vorlane::sheets {

// File names are the bytes the user gave, whatever their encoding, and so are the messages
// that name them.
struct SheetsPath {
  std::string path;            // empty when the name was refused
  catalogue::Message refusal;  // why
};

// "class" and "class.pdf" both give "class.pdf". A name that cannot be meant as the
// sheets' file is refused: none at all, a folder, or ".pdf" alone.
SheetsPath SheetsPathFor(const std::string &output);

// Writes the pupil sheets and the key, each beside its file, and puts both in place only
// once both are complete: a failure leaves any earlier pair as it was and nothing of the
// new one. Only the pupils' pages in `pages` are written when it has any; the key is always
// whole. Returns what went wrong, or nothing on success.
std::optional<catalogue::Message> SaveClassSet(const ClassSet &set, const std::string &sheetsPath,
                                               const QPageRanges &pages = {});

// Just the pupils' pages in `pages` as one file, in the same way: a reprint, without a key.
std::optional<catalogue::Message> SaveSheets(const ClassSet &set, const std::string &path,
                                             const QPageRanges &pages);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageRanges>
#include <QString>
#include <optional>

#include "class_set.h"

namespace vorlane::sheets {

// "class.pdf" gives "class-key.pdf"; a name without ".pdf" gets it.
QString SheetsPathFor(const QString &output);
QString KeyPathFor(const QString &sheetsPath);

// Writes the pupil sheets and the key, each to a file beside its target that is renamed
// over it only once complete, so a failure leaves any earlier file as it was and no
// partial one. Only the pupils' pages in `pages` are written when it has any; the key is
// always whole. Returns what went wrong, in words for the user, or nothing on success.
std::optional<QString> SaveClassSet(const ClassSet &set, const QString &sheetsPath,
                                    const QPageRanges &pages = {});

}  // namespace vorlane::sheets

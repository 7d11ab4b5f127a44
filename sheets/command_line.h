// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace vorlane::sheets {

// Exit statuses, as a script reads them.
inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 2;

// Makes a class set as the arguments say and writes it, reporting on the standard
// streams. `arguments` starts with the program's name.
int RunCommandLine(const QStringList &arguments);

}  // namespace vorlane::sheets

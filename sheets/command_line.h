// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vorlane::sheets {

// Exit statuses, as a script reads them: anything refused or not written gives 2.
inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 2;

// Makes a class set as the arguments say and writes it, reporting on the standard
// streams. `arguments` are the bytes given, starting with the program's name; a file name
// is used as given.
int RunCommandLine(const std::vector<std::string> &arguments);

// For a run from the command line: Qt warns "QStandardPaths: XDG_RUNTIME_DIR not set" in
// any session without one (cron, su, some ssh logins). That is Qt's intended notice, not a
// fault, and no news to a teacher at a command line.
void QuietenStartUpNotices();

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What "vorlane --help" and "vorlane --version" (or -h, -v) print, answered before any
// window or display is needed. Nothing for every other command line, whose arguments the
// program ignores.
std::optional<std::string> InformationRequested(int argc, const char *const argv[],
                                                std::string_view version);

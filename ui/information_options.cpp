// SPDX-License-Identifier: GPL-3.0-or-later
#include "information_options.h"

namespace {

// Answers the options that only print text and exit: the command line is searched from left to
// right, and the first match picks this usage text or a version line.
constexpr std::string_view kUsage =
    "Usage: vorlane [Qt options]\n"
    "\n"
    "Practice for protractor and coordinate skills. Vorlane asks for two angles; you draw\n"
    "them on centimetre-squared paper with A at (0,0) and B at (20,0), read off where\n"
    "their arms cross, and type X and Y. It says whether the point is right, or how far\n"
    "off, and keeps the score. vorlane-sheets prints the paper.\n"
    "\n"
    "Vorlane takes no arguments of its own besides these two; Qt's own options, such as\n"
    "-platform or -style, work as in any Qt program.\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n";

}  // namespace

std::optional<std::string> InformationRequested(int argc, const char *const argv[],
                                                std::string_view version) {
  // Starts at 1, for argv[0] is the program's name. The first match wins: "-v --help" gives the
  // version.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Only a whole argument matches: "-hv" is passed over.
    if (argument == "--help" || argument == "-h") return std::string(kUsage);
    if (argument == "--version" || argument == "-v")
      return "vorlane " + std::string(version) + "\n";
  }
  return std::nullopt;
}

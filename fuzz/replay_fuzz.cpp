// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the core against cases that differential_fuzz recorded with the reference's
// answers: for where the reference cannot run. Usage: replay_fuzz FILE
// Prints every mismatch with its input; exits 1 if there was any, 2 if FILE is unreadable.
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz_case.h"

int main(int argc, char *argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay_fuzz FILE\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::fprintf(stderr, "replay fuzz: cannot read %s\n", argv[1]);
    return 2;
  }
  constexpr long kMismatchesShown = 50;
  long cases = 0, mismatches = 0;
  for (std::string line; std::getline(file, line);) {
    const auto c = vorlane::fuzz::FromLine(line);
    if (!c) {
      std::fprintf(stderr, "replay fuzz: line %ld is no case\n", cases + 1);
      return 2;
    }
    ++cases;
    if (const auto wrong = vorlane::fuzz::Check(*c); wrong && mismatches++ < kMismatchesShown)
      std::printf("MISMATCH %s\n", wrong->c_str());
  }
  if (cases == 0) {
    std::fprintf(stderr, "replay fuzz: %s holds no cases\n", argv[1]);
    return 2;
  }
  std::printf("replay fuzz: %ld cases, %ld mismatches\n", cases, mismatches);
  return mismatches == 0 ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "information_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs InformationRequested on a command line given without the program's name, which is put in
// front here as argv[0]. No null pointer follows the last argument, so the count alone marks the
// end. An empty result means that the program should start as usual.
std::optional<std::string> Answer(std::vector<const char *> arguments) {
  arguments.insert(arguments.begin(), "vorlane");
  return InformationRequested(static_cast<int>(arguments.size()), arguments.data(), "3.0");
}

TEST(InformationRequested, VersionIsTheProgramAndItsVersion) {
  EXPECT_EQ(Answer({"--version"}), "vorlane 3.0\n");
  EXPECT_EQ(Answer({"-v"}), "vorlane 3.0\n");
  EXPECT_EQ(Answer({"-platform", "offscreen", "--version"}), "vorlane 3.0\n");
}

TEST(InformationRequested, HelpSaysWhatTheProgramIsAndThatItTakesNoArguments) {
  for (const char *help : {"--help", "-h"}) {
    const auto text = Answer({help});
    // The text is dereferenced below, so an empty result has to end the test here.
    ASSERT_TRUE(text) << help;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text->rfind("Usage: vorlane [Qt options]\n", 0), 0u);
    EXPECT_NE(text->find("protractor and coordinate skills"), std::string::npos);
    EXPECT_NE(text->find("no arguments of its own"), std::string::npos);
  }
}

TEST(InformationRequested, EveryOtherCommandLineStartsTheProgram) {
  EXPECT_EQ(Answer({}), std::nullopt);
  EXPECT_EQ(Answer({"-platform", "offscreen"}), std::nullopt);
  // Near misses: options must match whole, so neither a longer word nor one without its dashes
  // counts.
  EXPECT_EQ(Answer({"--helpful", "version", "-vv", "extra"}), std::nullopt);
}

}  // namespace

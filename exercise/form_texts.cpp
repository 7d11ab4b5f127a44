// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_texts.h"

#include <iterator>

namespace vorlane {

namespace {

// Each entry becomes one line of the text, and an empty entry a blank line. The memo does not
// wrap, so the breaks chosen here are the ones shown.
constexpr std::string_view kInstructionLines[] = {
    "  A program to help users practice protractor and coordinate skills.",
    "",
    "  User needs a sheet of paper with points A and B 20cm apart, near",
    "  the bottom edge, with at least 18cm of paper above the line AB. The",
    "  paper needs to be marked in cm squares, with A at 0,0 and B at",
    "  20,0. (Ordinary paper, turned long edge near user, is fine.)",
    "",
    "  User will be given two angles to draw. Line AB is an arm of each.",
    "  The other arms of the angles will cross. User  must read enter the",
    "  coordinates of that intersection into the computer, and click the",
    "  'Click here when...' button. Computer will then report how close",
    "  that point is to where the lines should have crossed.",
};

}  // namespace

std::string MissText(std::string_view distanceText) {
  // The distance arrives already formatted and goes in unchanged; the conversion is needed because
  // + does not join a literal to a string_view.
  return "You are within " + std::string(distanceText) + " of the answer";
}

std::string InstructionsText() {
  std::string text;
  for (std::size_t i = 0; i < std::size(kInstructionLines); ++i) {
    // The feed goes before each line but the first, so twelve lines get eleven feeds and none
    // trails.
    if (i > 0) text += '\n';
    text += kInstructionLines[i];
  }
  return text;
}

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vorlane {

// The window's own texts that its handlers write, for every front end.
inline constexpr std::string_view kApplicationTitle = "Vorlane";
inline constexpr std::string_view kWindowCaption =
    "Vorlane - protractor and coordinates practice - ver 3 Apr 00";
inline constexpr std::string_view kHitText = "Right! Well Done!!";
inline constexpr std::string_view kNotANumberText = "Your X or Y isn't a number.";
inline constexpr std::string_view kGreetingText = "Thank you Zorvan!";
// Told to a screen reader when nothing has the focus.
inline constexpr std::string_view kInstructionsClosedText =
    "Instructions closed. Press Tab to go back to X.";
inline constexpr std::string_view kNoFocusText = "Press Tab to go back to X.";

// "You are within 5.0 of the answer".
std::string MissText(std::string_view distanceText);

// The instructions, their lines joined by line feeds.
std::string InstructionsText();

}  // namespace vorlane

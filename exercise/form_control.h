// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vorlane {

// The window's controls that its handlers read, write or hear of.
enum class Control {
  None,
  lBAC,
  lABD,
  lFeedback,
  eDone,
  eRight,
  ePercentRt,
  buCheckAns,
  buNext,
  eGuessY,
  eGuessX,
  mAbout,
  buAboutOK,
  MainMenu1,
  Quit1,
  Help1,
};

}  // namespace vorlane

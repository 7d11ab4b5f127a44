// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_set.h"

namespace vorlane::sheets {

// The paper that the user's regional settings use: US Letter in the Americas' Letter
// countries, A4 elsewhere.
Paper LocalPaper();

}  // namespace vorlane::sheets

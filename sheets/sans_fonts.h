// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "font_face.h"

namespace vorlane::sheets {

// Liberation Sans, Regular or Bold, from the folder that fonts-liberation installs,
// read the first time it is asked for. Throws std::runtime_error when it cannot be read.
const FontFace &SansFace(bool bold);

}  // namespace vorlane::sheets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The window icon's pixels, decoded from its PNG when the program is built: a square of
// kWindowIconSide × kWindowIconSide words, row by row, each 0xAARRGGBB.
extern const int kWindowIconSide;
extern const std::uint32_t kWindowIconPixels[];

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the application its window icon, and a style that reads the menu bar's extension
// icon (the » shown when the menus do not fit) only when it is first drawn. Neither then
// reads an image file at start, which would load every image plugin Qt has to find the
// one that reads PNG. Pixels, sizes and the icon are what they were. Runs once.
void SetUpApplicationLook();

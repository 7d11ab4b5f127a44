// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's window, written from the window's design as the page is built, so that the
// page shows it before its program has loaded.

#include <string>

// What goes inside the page's #Form1: the menu bar, then the client area with its controls
// in the order a screen reader meets them.
std::string WindowMarkup();
// CSS rules that place each control and size the client area as designed, and give each of
// the window's own controls its row and each panel its label-and-field pairs for the window
// laid out in one column; the page's style sheet lays them out from these.
std::string PlaceRules();
// The opening of the style sheet's rules for a page too narrow for the window as designed,
// or whose texts do not fit their designed places.
std::string NarrowCondition();
// The design as JSON, for the page's tests to hold the page against.
std::string DesignJson();

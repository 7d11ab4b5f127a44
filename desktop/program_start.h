// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <memory>

// What both programs, Vorlane and Vorlane Sheets, do with their application object before
// their first window.

// Makes the application object. Where Qt cannot open windows (no display it can reach),
// Qt's warnings say which display failed; then, instead of Qt's abort, it prints
// "<program>: no display to open a window on" and ends the program with `exitStatus`.
std::unique_ptr<QApplication> StartApplication(int &argc, char **argv, int exitStatus);

// Draws every window and box in the sans font the package ships with (Liberation Sans,
// from fonts-liberation), at the desktop's size. Without it Qt asks fontconfig for a sans
// font, which on a system with only the package's dependencies finds Liberation Mono.
void UseShippedFont();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The informational box: modal, centred on the screen, captioned with the executable's
// file name, no icon, one OK button (Enter and Esc press it too). Returns when closed.
void ShowMessage(QWidget *owner, const QString &text);

// The box for a failure that escaped a handler: captioned with the application title, a
// stop icon and an OK button.
void ShowErrorBox(QWidget *owner, const QString &text);

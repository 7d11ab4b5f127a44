// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's own accessible interfaces: the announcer as a notification, the panels as
// groups, and the edit boxes and the instructions with a text interface that answers every
// query at once and rightly.
void InstallAccessibleInterfaces();

class QLabel;
class QLineEdit;
// Has a screen reader read the field's value with its label, as "Done 3", and leave the
// field itself out of a review of the screen.
void ReadWithLabel(QLabel *label, QLineEdit *field);

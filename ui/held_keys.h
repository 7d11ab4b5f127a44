// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A key held down repeats its press. On X, Qt tells a repeat from a new press by whether
// the X server's release is already followed by a press of the same moment; on a busy
// machine that press has often not been read yet, and the repeat passes for a new press.
// This asks the X server for repeats as presses alone, with no release between them, and
// delivers each press of a key that is still down as a repeat.
void DeliverHeldKeysAsRepeats();

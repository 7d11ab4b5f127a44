// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A key held down repeats its press. On X, Qt 6.4.2's xcb plugin tells a repeat from a new
// press by whether the X server's release is already followed in its queue by a press of
// the same moment; on a busy machine that press has often not been read yet, and the
// repeat passes for a release and a new press. This asks the X server for repeats as
// presses alone, with no release between them, and delivers each press of a key that is
// still down as a repeat. Check again on each new Qt; see docs/stress.md, "On a busy
// machine".
void DeliverHeldKeysAsRepeats();

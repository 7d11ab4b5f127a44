// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's own accessible interfaces: the announcer as a notification, and the edit
// boxes with a text interface that answers every query at once.
void InstallAccessibleInterfaces();

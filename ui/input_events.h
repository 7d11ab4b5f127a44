// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

#include "form_input.h"

class QKeyEvent;

// Qt's key and focus events as the form's input rules read them.
vorlane::KeyInput KeyInputOf(const QKeyEvent &event);
vorlane::FocusReason FocusReasonOf(Qt::FocusReason reason);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's windows' own texts and boxes, in the language of the regional settings; a
// set's pages follow the set's own language.

#include <QString>
#include <string>

#include "message.h"

class QWidget;

namespace vorlane::sheets {

std::string WindowLanguage();

// The message worded in the windows' language.
QString Tr(const catalogue::Message &message);

// A question with Yes and No, No by default and on Escape; true when the user says Yes.
bool AskYesNo(QWidget *parent, const QString &title, const QString &text);
// A warning with its OK button.
void Warn(QWidget *parent, const QString &title, const QString &text);

}  // namespace vorlane::sheets

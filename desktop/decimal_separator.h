// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The first character of the decimal symbol in the user's regional settings, as UTF-8.
std::string SystemDecimalSeparator();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "marking.h"
#include "message.h"

namespace vorlane::sheets {

// What the pupils who made a slip did, for the teacher: "Wrote X and Y the wrong way round".
catalogue::Message SlipGroupText(Slip slip);

// What a pupil is told of one answer on the feedback slip, in plain words: "You drew the
// angles at the wrong points: BAC at B, ABD at A."
catalogue::Message FeedbackText(const MarkedAnswer &answer, std::string_view separator);

}  // namespace vorlane::sheets

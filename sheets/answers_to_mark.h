// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answers_file.h"
#include "class_set.h"

namespace vorlane::sheets {

// An answers file read for marking, and what the teacher should know of how it was read.
struct AnswersToMark {
  AnswersFile answers;
  std::vector<Message> warnings;  // each a sentence naming the file
};

// What the teacher should know of how a file read as `name` was read: that it names no set,
// or was not UTF-8; each a sentence naming the file.
std::vector<Message> ReadingWarnings(const AnswersFile &answers, const std::string &name,
                                     const SetOptions &options);

// Reads the bytes of the answers file `name` (as given) for the set the options make; or
// says, naming the file, why there is nothing to mark: a fault, with its line and column,
// or no answers in any row (the template as it was made).
std::variant<AnswersToMark, Message> ReadAnswersToMark(std::string_view bytes,
                                                       const std::string &name,
                                                       const SetOptions &options);

}  // namespace vorlane::sheets

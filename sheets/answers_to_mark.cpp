// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_to_mark.h"

namespace vorlane::sheets {

// Turns an answers file's bytes into answers ready for marking, or into one message that says why
// they are not. ReadAnswersToMark lets ReadAnswers check the file, then refuses one without
// answers, and only then collects ReadingWarnings, so a refusal carries no warnings.
std::vector<Message> ReadingWarnings(const AnswersFile &answers, const std::string &name,
                                     const SetOptions &options) {
  std::vector<Message> warnings;
  if (!answers.namesItsSet) warnings.push_back(NoSetCodeMessage(name, options));
  if (answers.encoding == TextEncoding::Windows1252)
    warnings.push_back(catalogue::Say("%1 is not UTF-8 text: it was read as Windows-1252.", name));
  return warnings;
}

std::variant<AnswersToMark, Message> ReadAnswersToMark(std::string_view bytes,
                                                       const std::string &name,
                                                       const SetOptions &options) {
  auto read = ReadAnswers(bytes, options);
  if (const auto *fault = std::get_if<CsvFault>(&read))
    return catalogue::Say("%1, %2", name, FaultMessage(*fault, options.exercises));
  AnswersToMark marked{std::move(std::get<AnswersFile>(read)), {}};
  if (!HoldsAnswers(marked.answers)) return catalogue::Say("no answers in %1", name);
  marked.warnings = ReadingWarnings(marked.answers, name, options);
  return marked;
}

}  // namespace vorlane::sheets

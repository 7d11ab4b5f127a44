// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_to_mark.h"

namespace vorlane::sheets {

std::vector<std::string> ReadingWarnings(const AnswersFile &answers, const std::string &name,
                                         const SetOptions &options) {
  std::vector<std::string> warnings;
  if (!answers.namesItsSet) warnings.push_back(NoSetCodeText(name, options));
  if (answers.encoding == TextEncoding::Windows1252)
    warnings.push_back(name + " is not UTF-8 text: it was read as Windows-1252.");
  return warnings;
}

std::variant<AnswersToMark, std::string> ReadAnswersToMark(std::string_view bytes,
                                                           const std::string &name,
                                                           const SetOptions &options) {
  auto read = ReadAnswers(bytes, options);
  if (const auto *fault = std::get_if<CsvFault>(&read))
    return name + ", " + FaultText(*fault, options.exercises);
  AnswersToMark marked{std::move(std::get<AnswersFile>(read)), {}};
  if (!HoldsAnswers(marked.answers)) return "no answers in " + name;
  marked.warnings = ReadingWarnings(marked.answers, name, options);
  return marked;
}

}  // namespace vorlane::sheets

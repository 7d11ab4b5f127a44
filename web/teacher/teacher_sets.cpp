// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's program: a class set's sheets and key laid out in WebAssembly, each
// page handed to JavaScript as JSON for its PDF writer to draw.
#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "class_set.h"
#include "document_titles.h"
#include "exercise.h"
#include "given_text.h"
#include "key_layout.h"
#include "page_json.h"
#include "pupil_layout.h"
#include "sans_fonts.h"
#include "set_options.h"
#include "sheet_list.h"
#include "sheet_paper.h"
#include "teacher_language.h"

using namespace vorlane::sheets;

namespace {

std::optional<ClassSet> shownSet;
std::vector<int> reprinted;
std::vector<std::string> pages;
std::string answer;

const char *Answer(std::string json) {
  answer = std::move(json);
  return answer.c_str();
}

// The message in the page's language, and the option it names, whose field the page marks.
const char *Refusal(const Message &message) {
  return Answer("{\"error\":" + JsonString(PageText(message)) +
                ",\"option\":" + JsonString(FaultedOption(message)) + "}");
}

}  // namespace

extern "C" {

// The bytes of Liberation Sans Regular (bold 0) or Bold (1), which the JavaScript copied
// into the module's memory; 1 when they are a font.
int vorlane_sheets_font(int bold, const char *bytes, int size) {
  return GiveSansFace(bold != 0, std::string_view(bytes, static_cast<std::size_t>(size)));
}

// Makes a set from its options as typed, each a text and its count of bytes, the count
// below zero when not given; `sheets` asks for some sheets again, as "3,7-9"; a missing
// paper is the local one. Gives {"error":"..."} with the program's message and the option
// it names, or the set's code, titles, paper and language.
const char *vorlane_sheets_set(const char *pupils, int pupilsSize, const char *exercises,
                               int exercisesSize, const char *paper, int paperSize,
                               const char *code, int codeSize, const char *layout, int layoutSize,
                               const char *sheets, int sheetsSize, const char *language,
                               int languageSize, int letterIsLocal) {
  shownSet.reset();
  const TypedOptions typed{
      GivenOption(pupils, pupilsSize),    GivenOption(exercises, exercisesSize),
      GivenOption(paper, paperSize),      std::nullopt,
      GivenOption(code, codeSize),        GivenOption(layout, layoutSize),
      GivenOption(language, languageSize)};
  auto read =
      ReadSetOptions(typed, letterIsLocal ? Paper::Letter : Paper::A4, vorlane::ClockSeed());
  if (const auto *message = std::get_if<Message>(&read)) return Refusal(*message);
  const SetOptions options = std::get<SetOptions>(read);
  reprinted.clear();
  if (const auto asked = GivenOption(sheets, sheetsSize)) {
    auto list = ReadSheetList(*asked, options.pupils);
    if (const auto *message = std::get_if<Message>(&list)) return Refusal(*message);
    reprinted = std::get<std::vector<int>>(std::move(list));
  }
  shownSet = MakeClassSet(options);
  return Answer("{\"code\":" + JsonString(SetCodeText(options)) +
                ",\"sheetsTitle\":" + JsonString(SheetsTitleText(options)) +
                ",\"keyTitle\":" + JsonString(KeyTitleText(options)) +
                ",\"paper\":" + JsonString(PaperName(options.paper)) +
                ",\"language\":" + JsonString(options.language) + "}");
}

// Lays out the last set's pupils' pages (key 0), only those of the sheets asked for
// again, or its key (1); gives how many pages, or -1 with no set or no font.
int vorlane_sheets_lay_out(int key) {
  pages.clear();
  if (!shownSet) return -1;
  const int perSheet = PagesPerSheet(shownSet->options);
  int page = 0;
  auto keep = [perSheet, &page](const Page &laidOut) {
    const int sheet = page++ / perSheet + 1;
    if (reprinted.empty() ||
        std::find(reprinted.begin(), reprinted.end(), sheet) != reprinted.end())
      pages.push_back(PageJson(laidOut));
  };
  try {
    if (key)
      LayOutAnswerKey(*shownSet, [](const Page &laidOut) { pages.push_back(PageJson(laidOut)); });
    else
      LayOutPupilPages(*shownSet, keep);
  } catch (const std::exception &) {
    pages.clear();
    return -1;
  }
  return static_cast<int>(pages.size());
}

// A page of those laid out last, counted from 0, as PageJson gives it; empty past the end.
const char *vorlane_sheets_page(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return "";
  return pages[static_cast<std::size_t>(index)].c_str();
}
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's index.html and vorlane.css from those of web/site, with the window as
// designed in them, and the design as JSON for the page's tests.
// Usage: write_page SITE-FOLDER OUTPUT-FOLDER

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "window_markup.h"

namespace {

std::string Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// The line of `text` that holds `marker`, replaced by `lines`.
std::string Filled(const std::string &text, std::string_view marker, const std::string &lines) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) throw std::runtime_error("no " + std::string(marker));
  const std::size_t start = text.rfind('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  if (end == std::string::npos)
    throw std::runtime_error("no line end after " + std::string(marker));
  return text.substr(0, start) + lines + text.substr(end + 1);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: write_page SITE-FOLDER OUTPUT-FOLDER\n";
    return 2;
  }
  const std::string site = argv[1];
  const std::string output = argv[2];
  try {
    Write(output + "/index.html", Filled(Read(site + "/index.html"), "@FORM1@", WindowMarkup()));
    const std::string style = Filled(Read(site + "/vorlane.css"), "@NARROW@", NarrowCondition());
    Write(output + "/vorlane.css",
          Filled(style, "@PLACES@", "/* Controls as designed. */\n" + PlaceRules()));
    Write(output + "/form1_design.json", DesignJson());
  } catch (const std::exception &failure) {
    std::cerr << "write_page: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}

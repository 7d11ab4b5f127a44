// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: turns the translations (.po files) into a C++ table that the catalogue looks
// texts up in, and the template (.pot) into the pseudo-language the tests read every text
// in; and the texts of the teacher's page's script into a module of their own, which the
// page can show before its WebAssembly has loaded.
// Usage: po_table OUT.cpp OUT.js TEMPLATE.pot LANGUAGE=FILE.po…
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue_table.h"

namespace {

using Texts = std::map<std::string, std::string>;  // msgid (with its context) → msgstr

std::string Unescaped(const std::string &quoted) {
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\' || i + 2 >= quoted.size()) {
      text += quoted[i];
      continue;
    }
    const char next = quoted[++i];
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return text;
}

// Which texts a JavaScript file uses, and which a C++ file, as the template's places say.
struct Uses {
  std::set<std::string> script;
  std::set<std::string> program;
};

// The entries of a .po file that are translated and not fuzzy; the header is left out.
// `uses`, where given, gets where each text is used.
Texts ReadPo(const std::string &path, bool keepUntranslated, Uses *uses = nullptr) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Texts texts;
  std::string context, id, text, *field = nullptr;
  bool fuzzy = false;
  bool hasContext = false;
  bool inScript = false;
  bool inProgram = false;
  const auto finish = [&] {
    const std::string key = hasContext ? context + '\x04' + id : id;
    if (!id.empty() && !fuzzy && (keepUntranslated || !text.empty())) texts[key] = text;
    if (!id.empty() && inScript && uses) uses->script.insert(key);
    if (!id.empty() && inProgram && uses) uses->program.insert(key);
    context.clear(), id.clear(), text.clear();
    field = nullptr, fuzzy = false, hasContext = false, inScript = false, inProgram = false;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
    if (line.rfind("#:", 0) == 0 && line.find(".js:") != std::string::npos) inScript = true;
    if (line.rfind("#:", 0) == 0 && line.find(".cpp:") != std::string::npos) inProgram = true;
    if (line.empty() || line[0] == '#') {
      if (line.empty()) finish();
      continue;
    }
    const auto quote = line.find('"');
    if (quote == std::string::npos) continue;
    const std::string keyword = line.substr(0, quote);
    const std::string value = Unescaped(line.substr(quote, line.rfind('"') - quote + 1));
    // An entry's comments come before its msgctxt or msgid: only an entry before it ends.
    if (keyword.rfind("msgctxt", 0) == 0) {
      if (!id.empty()) finish();
      hasContext = true;
      field = &context;
    } else if (keyword.rfind("msgid", 0) == 0) {
      if (!hasContext && !id.empty()) finish();
      field = &id;
    } else if (keyword.rfind("msgstr", 0) == 0) {
      field = &text;
    }
    if (field) *field += value;
  }
  finish();
  return texts;
}

// A text lengthened by about 40 % with accented letters, its placeholders (%1), options
// (--pupils) and file names (NAME-key.pdf) left as they are, so that it still reads and works.
std::string Pseudo(const std::string &text) {
  static const std::map<char, std::string> accented{
      {'a', "à"}, {'e', "é"}, {'i', "î"}, {'o', "ö"}, {'u', "ü"}, {'c', "ç"}, {'n', "ñ"},
      {'y', "ý"}, {'A', "Å"}, {'E', "É"}, {'I', "Î"}, {'O', "Ö"}, {'U', "Ü"}, {'S', "Š"}};
  std::string out = "[";
  std::size_t letters = 0;
  bool kept = false;  // within a word that stays as it is
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\n') kept = false;
    if (c == '%' || (c == '-' && i + 1 < text.size() && text[i + 1] == '-')) kept = true;
    if (!kept && (i == 0 || text[i - 1] == ' ') && c != ' ') {
      const auto end = text.find_first_of(" \n", i);
      const std::string word = text.substr(i, end == std::string::npos ? end : end - i);
      if (word.find_first_of(".-_/*") != std::string::npos &&
          word.find_first_of(".-_/*") + 1 < word.size())
        kept = true;
    }
    const auto accent = accented.find(c);
    out += !kept && accent != accented.end() ? accent->second : std::string(1, c);
    if (std::isalpha(static_cast<unsigned char>(c))) ++letters;
  }
  out += ' ';
  out += std::string(std::max<std::size_t>(1, letters * 2 / 5), '~');
  return out + "]";
}

std::string CppString(const std::string &text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out += static_cast<char>(c);
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

std::string JsString(const std::string &text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void WriteScript(std::ostream &out, const std::map<std::string, Texts> &languages,
                 const std::set<std::string> &fromScript) {
  out << "// Made by po_table from the translations: not to be edited.\n"
         "export const kTranslations = {\n";
  for (const auto &[language, texts] : languages) {
    out << "  " << JsString(language) << ": {\n";
    for (const auto &[id, text] : texts)
      if (fromScript.count(id)) out << "    " << JsString(id) << ": " << JsString(text) << ",\n";
    out << "  },\n";
  }
  out << "};\n";
}

// The texts a program uses: the desktop entries' go into those files instead.
Texts Used(const Texts &texts, const std::set<std::string> &used) {
  Texts kept;
  for (const auto &[id, text] : texts)
    if (used.count(id)) kept.emplace(id, text);
  return kept;
}

void WriteTable(std::ostream &out, const std::string &name, const Texts &texts) {
  if (texts.empty()) return;
  out << "constexpr Entry k" << name << "[] = {\n";
  for (const auto &[id, text] : texts)
    out << "    {" << CppString(id) << ", " << CppString(text) << "},\n";
  out << "};\n";
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::cerr << "usage: po_table OUT.cpp OUT.js TEMPLATE.pot LANGUAGE=FILE.po...\n";
    return 2;
  }
  try {
    std::map<std::string, Texts> languages;
    Uses uses;
    Texts pseudo = ReadPo(argv[3], true, &uses);
    for (auto &[id, text] : pseudo) {
      const auto context = id.find('\x04');
      text = Pseudo(context == std::string::npos ? id : id.substr(context + 1));
    }
    languages[vorlane::catalogue::kPseudoLanguage] = pseudo;
    for (int i = 4; i < argc; ++i) {
      const std::string argument = argv[i];
      const auto equals = argument.find('=');
      languages[argument.substr(0, equals)] = ReadPo(argument.substr(equals + 1), false);
    }
    std::ofstream script(argv[2]);
    WriteScript(script, languages, uses.script);
    for (auto &[language, texts] : languages) texts = Used(texts, uses.program);
    std::ostringstream out;
    out << "// Made by po_table from the translations: not to be edited.\n"
           "#include \"catalogue_table.h\"\n\nnamespace vorlane::catalogue {\nnamespace {\n";
    int n = 0;
    for (const auto &[language, texts] : languages)
      WriteTable(out, "L" + std::to_string(n++), texts);
    out << "constexpr LanguageTable kTables[] = {\n";
    n = 0;
    for (const auto &[language, texts] : languages) {
      const std::string table = texts.empty() ? "nullptr" : "kL" + std::to_string(n);
      out << "    {" << CppString(language) << ", " << table << ", " << texts.size() << "},\n";
      ++n;
    }
    out << "};\n}  // namespace\n\nstd::span<const LanguageTable> Tables() {\n  return "
           "kTables;\n}\n\n"
           "}  // namespace vorlane::catalogue\n";
    std::ofstream file(argv[1]);
    file << out.str();
    return file && script ? 0 : 1;
  } catch (const std::exception &failure) {
    std::cerr << "po_table: " << failure.what() << "\n";
    return 1;
  }
}

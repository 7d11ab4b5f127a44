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

// A translation: one text, or for a text with a count (msgid_plural) each of its forms.
struct Text {
  std::vector<std::string> forms;
  std::string plural;  // the English msgid_plural, for a text with a count
};
using Texts = std::map<std::string, Text>;  // msgid (with its context) → msgstr

// A language's Plural-Forms header: how many forms, and the C expression of `n` that
// chooses one. English's rule where a translation has no text with a count.
struct PluralForms {
  unsigned long count = 2;
  std::string expression = "n != 1";
};

// A translation file's entries and its plural rule.
struct Po {
  Texts texts;
  PluralForms plural;
};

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

// Evaluates a Plural-Forms expression as C would, for `n`, throwing where it holds anything
// but n, whole numbers, ( ) and the operators ! * % < <= > >= == != && || ? : that every
// language's rule is written in. Without / + -, the same text gives the same form in the
// page's script, whose numbers are not C's unsigned whole numbers.
class PluralExpression {
 public:
  PluralExpression(const std::string &text, unsigned long n) : text_(text), n_(n) {}

  unsigned long Value() {
    const unsigned long value = Choice();
    Skip();
    if (at_ != text_.size()) Fail();
    return value;
  }

 private:
  unsigned long Choice() {
    const unsigned long condition = Binary(0);
    if (!Take("?")) return condition;
    const unsigned long yes = Choice();
    if (!Take(":")) Fail();
    const unsigned long no = Choice();
    return condition ? yes : no;
  }

  // Binary operators by C's precedence, loosest first.
  unsigned long Binary(std::size_t level) {
    static const std::vector<std::vector<std::string>> levels{
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"*", "%"}};
    if (level == levels.size()) return Unary();
    unsigned long value = Binary(level + 1);
    for (bool more = true; more;) {
      more = false;
      for (const std::string &op : levels[level]) {
        if (!Take(op)) continue;
        const unsigned long right = Binary(level + 1);
        if (op == "%" && right == 0) Fail();
        value = op == "||"   ? value || right
                : op == "&&" ? value && right
                : op == "==" ? value == right
                : op == "!=" ? value != right
                : op == "<=" ? value <= right
                : op == ">=" ? value >= right
                : op == "<"  ? value < right
                : op == ">"  ? value > right
                : op == "*"  ? value * right
                             : value % right;
        more = true;
        break;
      }
    }
    return value;
  }

  unsigned long Unary() {
    if (Take("!")) return !Unary();
    if (Take("(")) {
      const unsigned long value = Choice();
      if (!Take(")")) Fail();
      return value;
    }
    if (Take("n")) return n_;
    Skip();
    std::size_t digits = at_;
    while (digits < text_.size() && std::isdigit(static_cast<unsigned char>(text_[digits])))
      ++digits;
    if (digits == at_) Fail();
    const unsigned long value = std::stoul(text_.substr(at_, digits - at_));
    at_ = digits;
    return value;
  }

  // Takes `token` where it comes next, not taking "!=" for "!" nor "<=" for "<".
  bool Take(const std::string &token) {
    Skip();
    if (text_.compare(at_, token.size(), token) != 0) return false;
    const char after = at_ + token.size() < text_.size() ? text_[at_ + token.size()] : ' ';
    if (token.size() == 1 && std::string("!<>=").find(token) != std::string::npos && after == '=')
      return false;
    if (token == "n" && std::isalnum(static_cast<unsigned char>(after))) return false;
    at_ += token.size();
    return true;
  }

  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  [[noreturn]] void Fail() const {
    throw std::invalid_argument("at '" + text_.substr(std::min(at_, text_.size())) + "'");
  }

  const std::string &text_;
  unsigned long n_;
  std::size_t at_ = 0;
};

// The header's Plural-Forms, checked: an expression po_table can write as C++, giving a form
// below nplurals for every count, and every text with a count translated in that many forms.
PluralForms ReadPluralForms(const std::string &path, const std::string &header,
                            const Texts &texts) {
  const auto refuse = [&](const std::string &why) {
    throw std::runtime_error(path + ": Plural-Forms: " + why);
  };
  PluralForms rule;
  const auto start = header.find("Plural-Forms:");
  const bool anyPlural = std::any_of(
      texts.begin(), texts.end(), [](const auto &entry) { return !entry.second.plural.empty(); });
  if (start == std::string::npos) {
    if (anyPlural) refuse("missing, yet the file has texts with a count");
    return rule;
  }
  const std::string line = header.substr(start, header.find('\n', start) - start);
  const auto count = line.find("nplurals=");
  const auto expression = line.find("plural=", count == std::string::npos ? 0 : count + 9);
  if (count == std::string::npos || expression == std::string::npos)
    refuse("'" + line + "' is not 'nplurals=N; plural=EXPRESSION;'");
  try {
    rule.count = std::stoul(line.substr(count + 9));
  } catch (const std::exception &) {
    refuse("nplurals is not a number in '" + line + "'");
  }
  if (rule.count < 1) refuse("nplurals must be at least 1 in '" + line + "'");
  rule.expression = line.substr(expression + 7);
  while (!rule.expression.empty() &&
         (rule.expression.back() == ';' ||
          std::isspace(static_cast<unsigned char>(rule.expression.back()))))
    rule.expression.pop_back();
  for (unsigned long n = 0; n <= 1000; ++n) {
    unsigned long form = 0;
    try {
      form = PluralExpression(rule.expression, n).Value();
    } catch (const std::invalid_argument &where) {
      refuse("cannot take the expression '" + rule.expression + "' " + where.what() +
             "; it may hold only n, whole numbers, ( ) and ! * % < <= > >= == != && || ? :");
    }
    if (form >= rule.count)
      refuse("'" + rule.expression + "' gives form " + std::to_string(form) +
             " for n = " + std::to_string(n) + ", yet nplurals is " + std::to_string(rule.count));
  }
  for (const auto &[id, text] : texts)
    if (!text.plural.empty() && text.forms.size() != rule.count)
      refuse("'" + id + "' has " + std::to_string(text.forms.size()) + " forms, not " +
             std::to_string(rule.count));
  return rule;
}

// The entries of a .po file that are translated and not fuzzy, every form of a text with
// a count translated; the header gives only the plural rule. `uses`, where given, gets
// where each text is used.
Po ReadPo(const std::string &path, bool keepUntranslated, Uses *uses = nullptr) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Po po;
  std::string header;
  std::string context, id, plural;
  std::vector<std::string> forms;
  std::string *field = nullptr;
  bool fuzzy = false;
  bool hasContext = false;
  bool inScript = false;
  bool inProgram = false;
  const auto finish = [&] {
    const std::string key = hasContext ? context + '\x04' + id : id;
    const bool translated =
        !forms.empty() && std::none_of(forms.begin(), forms.end(),
                                       [](const std::string &form) { return form.empty(); });
    if (id.empty() && !forms.empty()) header = forms.front();
    if (!id.empty() && !fuzzy && (keepUntranslated || translated)) po.texts[key] = {forms, plural};
    if (!id.empty() && inScript && uses) uses->script.insert(key);
    if (!id.empty() && inProgram && uses) uses->program.insert(key);
    context.clear(), id.clear(), plural.clear(), forms.clear();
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
    } else if (keyword.rfind("msgid_plural", 0) == 0) {
      field = &plural;
    } else if (keyword.rfind("msgid", 0) == 0) {
      if (!hasContext && !id.empty()) finish();
      field = &id;
    } else if (keyword.rfind("msgstr", 0) == 0) {
      const auto bracket = keyword.find('[');
      const std::size_t form =
          bracket == std::string::npos ? 0 : std::stoul(keyword.substr(bracket + 1));
      if (forms.size() <= form) forms.resize(form + 1);
      field = &forms[form];
    }
    if (field) *field += value;
  }
  finish();
  if (!keepUntranslated) po.plural = ReadPluralForms(path, header, po.texts);
  return po;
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

// Each text the page uses, a text with a count as the list of its forms, and each language's
// plural rule as a function of n.
void WriteScript(std::ostream &out, const std::map<std::string, Po> &languages,
                 const std::set<std::string> &fromScript) {
  out << "// Made by po_table from the translations: not to be edited.\n"
         "export const kTranslations = {\n";
  for (const auto &[language, po] : languages) {
    out << "  " << JsString(language) << ": {\n";
    for (const auto &[id, text] : po.texts) {
      if (!fromScript.count(id)) continue;
      out << "    " << JsString(id) << ": ";
      if (text.plural.empty()) {
        out << JsString(text.forms.front());
      } else {
        out << "[";
        for (const std::string &form : text.forms) out << JsString(form) << ", ";
        out << "]";
      }
      out << ",\n";
    }
    out << "  },\n";
  }
  out << "};\n\nexport const kPluralRules = {\n";
  for (const auto &[language, po] : languages)
    out << "  " << JsString(language) << ": (n) => Number(" << po.plural.expression << "),\n";
  out << "};\n";
}

// The texts a program uses: the desktop entries' go into those files instead.
Texts Used(const Texts &texts, const std::set<std::string> &used) {
  Texts kept;
  for (const auto &[id, text] : texts)
    if (used.count(id)) kept.emplace(id, text);
  return kept;
}

void WriteTable(std::ostream &out, const std::string &name, const Po &po) {
  out << "unsigned long Plural" << name << "([[maybe_unused]] unsigned long n) {\n  return "
      << po.plural.expression << ";\n}\n";
  if (po.texts.empty()) return;
  out << "constexpr Entry k" << name << "[] = {\n";
  for (const auto &[id, text] : po.texts) {
    std::string forms;
    for (const std::string &form : text.forms) forms += form + '\0';
    if (!forms.empty()) forms.pop_back();
    out << "    {" << CppString(id) << ", " << CppString(forms) << ", " << text.forms.size()
        << "},\n";
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::cerr << "usage: po_table OUT.cpp OUT.js TEMPLATE.pot LANGUAGE=FILE.po...\n";
    return 2;
  }
  try {
    std::map<std::string, Po> languages;
    Uses uses;
    Po pseudo = ReadPo(argv[3], true, &uses);
    for (auto &[id, text] : pseudo.texts) {
      const auto context = id.find('\x04');
      text.forms = {Pseudo(context == std::string::npos ? id : id.substr(context + 1))};
      if (!text.plural.empty()) text.forms.push_back(Pseudo(text.plural));
    }
    languages[vorlane::catalogue::kPseudoLanguage] = pseudo;
    for (int i = 4; i < argc; ++i) {
      const std::string argument = argv[i];
      const auto equals = argument.find('=');
      languages[argument.substr(0, equals)] = ReadPo(argument.substr(equals + 1), false);
    }
    std::ofstream script(argv[2]);
    WriteScript(script, languages, uses.script);
    for (auto &[language, po] : languages) po.texts = Used(po.texts, uses.program);
    std::ostringstream out;
    // The plural rules are the languages' own C, as gettext writes them, brackets and all.
    out << "// Made by po_table from the translations: not to be edited.\n"
           "#include \"catalogue_table.h\"\n\n"
           "#pragma GCC diagnostic ignored \"-Wparentheses\"\n\n"
           "namespace vorlane::catalogue {\nnamespace {\n";
    int n = 0;
    for (const auto &[language, po] : languages) WriteTable(out, "L" + std::to_string(n++), po);
    out << "constexpr LanguageTable kTables[] = {\n";
    n = 0;
    for (const auto &[language, po] : languages) {
      const std::string name = "L" + std::to_string(n++);
      const std::string table = po.texts.empty() ? "nullptr" : "k" + name;
      out << "    {" << CppString(language) << ", " << table << ", " << po.texts.size()
          << ", Plural" << name << "},\n";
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_markup.h"

#include <string_view>

#include "form_design.h"
#include "form_texts.h"

using vorlane::ControlDesign;
using vorlane::ControlKind;
using vorlane::kForm1Controls;

namespace {

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string Attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + Escaped(value) + "\"";
}

std::string Indent(int depth) {
  return std::string(2 * depth, ' ');
}

// "&Quit": the letter after "&" underlined, as the desktop's menu bar shows it.
std::string MenuCaption(std::string_view text) {
  const std::size_t mark = text.find('&');
  if (mark == std::string_view::npos || mark + 1 >= text.size()) return Escaped(text);
  return Escaped(text.substr(0, mark)) + "<u>" + Escaped(text.substr(mark + 1, 1)) + "</u>" +
         Escaped(text.substr(mark + 2));
}

std::string MenuShortcut(std::string_view text) {
  const std::size_t mark = text.find('&');
  if (mark == std::string_view::npos || mark + 1 >= text.size()) return "";
  const char letter = text[mark + 1];
  return Attribute(
      "aria-keyshortcuts",
      std::string("Alt+") +
          (letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter));
}

// What a screen reader is told of it, and whether it is seen at start.
std::string Told(const ControlDesign &design) {
  std::string told;
  if (!design.names.empty()) told += Attribute("aria-hidden", "true");
  if (!design.accessibleName.empty()) told += Attribute("aria-label", design.accessibleName);
  if (!design.accessibleDescription.empty())
    told += Attribute("aria-description", design.accessibleDescription);
  return told;
}

std::string Hidden(const ControlDesign &design) {
  return design.hiddenAtStart ? " hidden" : "";
}

std::string Classes(std::string classes, const ControlDesign &design) {
  if (design.kind == ControlKind::Label && design.fixedSize) classes += " fixed";
  if (design.centred) classes += " centred";
  // One that names a field sits with it where the window is laid out in one column.
  if (!design.names.empty()) classes += " names";
  return Attribute("class", classes);
}

std::string Children(const ControlDesign &parent, int depth);

std::string Element(const ControlDesign &design, int depth) {
  const std::string start = Indent(depth) + "<";
  const std::string id = Attribute("id", design.name);
  const std::string text = Escaped(design.text);
  switch (design.kind) {
    case ControlKind::Label:
      return start + "div" + id + Classes("label", design) + Told(design) + Hidden(design) + ">" +
             text + "</div>\n";
    case ControlKind::EditBox: {
      std::string edit =
          start + "input" + id + Classes(design.disabled ? "edit score" : "edit", design);
      if (!design.text.empty()) edit += Attribute("value", design.text);
      if (design.disabled) edit += " disabled";
      edit += Told(design);
      // An entry takes a number, and Enter moves on from it.
      if (!design.disabled)
        edit +=
            " inputmode=\"decimal\" enterkeyhint=\"next\" autocomplete=\"off\""
            " autocapitalize=\"off\" spellcheck=\"false\"";
      return edit + Hidden(design) + ">\n";
    }
    case ControlKind::Button:
      return start + "button" + id + Attribute("type", "button") + Classes("button", design) +
             Told(design) + Hidden(design) + ">" + text + "</button>\n";
    case ControlKind::Panel:
      return start + "div" + id + Classes("panel", design) + Attribute("role", "group") +
             Told(design) + Hidden(design) + ">\n" + Children(design, depth + 1) + Indent(depth) +
             "</div>\n";
    case ControlKind::Memo:
      return start + "div" + id + Classes("memo", design) + Attribute("role", "document") +
             Told(design) + Hidden(design) + ">" + text + "</div>\n";
    case ControlKind::MainMenu:
      // The desktop's menu bar has no name; the page's must have one to be found.
      return start + "div" + id + Classes("menubar", design) + Attribute("role", "menubar") +
             Attribute("aria-label", "Menu") + Hidden(design) + ">\n" +
             Children(design, depth + 1) + Indent(depth) + "</div>\n";
    case ControlKind::MenuEntry:
      // Alt and the letter reach it; Tab does not, as on the desktop.
      return start + "button" + id + Attribute("type", "button") + Attribute("role", "menuitem") +
             Attribute("tabindex", "-1") + MenuShortcut(design.text) + Told(design) +
             Hidden(design) + ">" + MenuCaption(design.text) + "</button>\n";
  }
  return "";
}

std::string Children(const ControlDesign &parent, int depth) {
  std::string markup;
  for (const ControlDesign *child : vorlane::InReadingOrder(kForm1Controls, parent.name))
    markup += Element(*child, depth);
  return markup;
}

bool IsMenu(const ControlDesign &design) {
  return design.kind == ControlKind::MainMenu || design.kind == ControlKind::MenuEntry;
}

int NamedFields(std::string_view panel) {
  int named = 0;
  for (const ControlDesign *design : vorlane::InReadingOrder(kForm1Controls, panel))
    named += !design->names.empty();
  return named;
}

void AddPlaces(std::string_view parent, std::string &rules) {
  int row = 0;
  for (const ControlDesign *design : vorlane::InReadingOrder(kForm1Controls, parent)) {
    if (IsMenu(*design)) continue;
    rules += "#" + std::string(design->name) + " {";
    // Where the window is laid out in one column: the window's own controls one below the
    // other in reading order, and within a panel each field under the label that names it.
    if (parent.empty()) rules += " --row:" + std::to_string(++row) + ";";
    if (design->kind == ControlKind::Panel)
      rules += " --pairs:" + std::to_string(NamedFields(design->name)) + ";";
    // One that fills the client area is laid out by its kind alone.
    if (!design->fillsClient) {
      const vorlane::Point at =
          design->movedTo.value_or(vorlane::Point{design->place.left, design->place.top});
      rules += " --l:" + std::to_string(at.left) + "; --t:" + std::to_string(at.top) + ";";
      if (vorlane::SizedAsDesigned(*design))
        rules += " --w:" + std::to_string(design->place.width) +
                 "; --h:" + std::to_string(design->place.height) + ";";
    }
    rules += " }\n";
    AddPlaces(design->name, rules);
  }
}

std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "label";
    case ControlKind::EditBox:
      return "edit box";
    case ControlKind::Button:
      return "button";
    case ControlKind::Panel:
      return "panel";
    case ControlKind::Memo:
      return "memo";
    case ControlKind::MainMenu:
      return "main menu";
    case ControlKind::MenuEntry:
      return "menu entry";
  }
  return "";
}

// The design's names and texts need no escapes beyond these.
std::string JsonText(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

std::string JsonBool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string WindowMarkup() {
  std::string menus;
  std::string controls;
  for (const ControlDesign *design : vorlane::InReadingOrder(kForm1Controls, "")) {
    if (design->kind == ControlKind::MainMenu)
      menus += Element(*design, 1);
    else
      controls += Element(*design, 2);
  }
  // The caption, which a desktop window shows in its title bar: the page's heading, read
  // first. The announcer is the page's: it tells a screen reader what the handlers say.
  return Indent(1) + "<h1 class=\"unseen\">" + Escaped(vorlane::kWindowCaption) + "</h1>\n" +
         menus + Indent(1) + "<div id=\"clientArea\" class=\"client\">\n" + controls + Indent(2) +
         "<div id=\"announcer\" class=\"unseen\" role=\"status\" aria-live=\"polite\"></div>\n" +
         Indent(1) + "</div>\n";
}

std::string PlaceRules() {
  std::string rules = "#" + std::string(vorlane::kForm1Design.name) +
                      " { --cw:" + std::to_string(vorlane::kClientWidth) +
                      "; --ch:" + std::to_string(vorlane::kClientHeight) + " }\n";
  AddPlaces("", rules);
  return rules;
}

std::string NarrowCondition() {
  // The window's width with its border, in the style's pixels (a sixteenth of a rem each),
  // against the page's width.
  return "@container page (width < calc(" + std::to_string(vorlane::kClientWidth + 2) +
         "rem / 16)) or style(--reflow: on) {\n";
}

std::string DesignJson() {
  std::string json = "[\n";
  for (const ControlDesign &design : kForm1Controls) {
    if (json.size() > 2) json += ",\n";
    const vorlane::Place &place = design.place;
    json += "{\"name\":" + JsonText(design.name) + ",\"kind\":" + JsonText(KindName(design.kind)) +
            ",\"parent\":" + JsonText(design.parent) + ",\"place\":[" + std::to_string(place.left) +
            "," + std::to_string(place.top) + "," + std::to_string(place.width) + "," +
            std::to_string(place.height) + "]" + ",\"movedTo\":" +
            (design.movedTo ? "[" + std::to_string(design.movedTo->left) + "," +
                                  std::to_string(design.movedTo->top) + "]"
                            : "null") +
            ",\"sized\":" + JsonBool(vorlane::SizedAsDesigned(design)) +
            ",\"fillsClient\":" + JsonBool(design.fillsClient) +
            ",\"hiddenAtStart\":" + JsonBool(design.hiddenAtStart) +
            ",\"text\":" + JsonText(design.text) +
            ",\"accessibleName\":" + JsonText(design.accessibleName) + "}";
  }
  return json + "\n]\n";
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The page's window. The page's script reports each DOM event through one of the functions
// below; the event reaches AnswerForm, whose handlers write the controls through WebView,
// which writes them down as commands. The function returns the commands as JSON, and the
// script carries them out on the page in order.

#include <emscripten/emscripten.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "answer_form.h"
#include "form_design.h"

namespace {

using vorlane::Control;
using vorlane::Key;

// The notice is captioned with the program's file name, as on the desktop.
constexpr std::string_view kProgramFileName = "vorlane";

std::string_view IdOf(Control control) {
  for (const vorlane::HandledControl &handled : vorlane::kHandledControls)
    if (handled.control == control) return handled.name;
  return "";
}

Control ControlOf(std::string_view id) {
  for (const vorlane::HandledControl &handled : vorlane::kHandledControls)
    if (handled.name == id) return handled.control;
  return Control::None;
}

Key KeyOf(std::string_view name) {
  if (name == "Enter") return Key::Enter;
  if (name == "Escape") return Key::Escape;
  if (name == "Character") return Key::Character;
  return Key::Other;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // By hand: snprintf would bring the C library's whole printf along.
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

class WebView : public vorlane::FormView {
 public:
  // The texts that the handlers read, as the page shows them at start; a caption is not one.
  WebView() {
    for (const vorlane::HandledControl &handled : vorlane::kHandledControls) {
      if (handled.kind != vorlane::ControlKind::Button &&
          handled.kind != vorlane::ControlKind::MenuEntry && !handled.text.empty())
        texts_[handled.control] = handled.text;
    }
  }

  // What the page's script is to do, as JSON; `taken` tells it to drop the key's own action.
  std::string TakeCommands(bool taken = false) {
    std::string json = std::string("{\"taken\":") + (taken ? "true" : "false") + ",\"commands\":[";
    json += commands_;
    json += "]}";
    commands_.clear();
    return json;
  }
  void Typed(Control entry, std::string text) { texts_[entry] = std::move(text); }
  // The form whose buttons the page's Enter clicks.
  void Serve(vorlane::AnswerForm &form) { form_ = &form; }
  // Whether the page still has an announcement waiting to be read.
  void SetAnnouncementPending(bool pending) { announcementPending_ = pending; }

  std::string Text(Control control) const override {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
  }
  void SetText(Control control, const std::string &text) override {
    texts_[control] = text;
    Command("text", control, ",\"text\":" + Quoted(text));
  }
  void SetEnabled(Control control, bool enabled) override {
    Command("enabled", control, std::string(",\"on\":") + (enabled ? "true" : "false"));
  }
  void SetVisible(Control control, bool visible) override {
    Command("visible", control, std::string(",\"on\":") + (visible ? "true" : "false"));
  }
  void SetFocus(Control control) override { Command("focus", control); }
  void ClickButton(Control button) override { form_->Click(button); }
  void ClearFocus(Control control) override { Command("blur", control); }
  void CaretToEnd(Control entry) override { Command("caret", entry); }
  void SetDescription(Control control, const std::string &text) override {
    Command("describe", control, ",\"text\":" + Quoted(text));
  }
  void Announce(const std::string &text) override {
    Command("announce", Control::None, ",\"text\":" + Quoted(text) + ",\"now\":false");
  }
  void AnnounceNow(const std::string &text) override {
    Command("announce", Control::None, ",\"text\":" + Quoted(text) + ",\"now\":true");
  }
  bool AnnouncementPending() const override { return announcementPending_; }
  void ShowMessage(std::string_view text) override {
    Command("box", Control::None,
            ",\"caption\":" + Quoted(kProgramFileName) + ",\"text\":" + Quoted(text) +
                ",\"stop\":false");
  }
  void ShowError(std::string_view text) override {
    Command("box", Control::None,
            ",\"caption\":" + Quoted(applicationTitle_) + ",\"text\":" + Quoted(text) +
                ",\"stop\":true");
  }
  void SetTitles(std::string_view applicationTitle, std::string_view caption) override {
    applicationTitle_ = applicationTitle;
    Command("title", Control::None, ",\"text\":" + Quoted(caption));
  }
  void Quit() override { Command("quit", Control::None); }

 private:
  void Command(std::string_view what, Control control, const std::string &rest = "") {
    if (!commands_.empty()) commands_ += ',';
    commands_ += "{\"do\":" + Quoted(what) + ",\"id\":" + Quoted(IdOf(control)) + rest + "}";
  }

  std::map<Control, std::string> texts_;
  std::string commands_;
  std::string applicationTitle_;
  vorlane::AnswerForm *form_ = nullptr;
  bool announcementPending_ = false;
};

struct Program {
  WebView view;
  vorlane::AnswerForm form;
  explicit Program(const char *separator) : form(view, separator) { view.Serve(form); }
};

std::unique_ptr<Program> program;
// Kept until the next call, for the script to read.
std::string reply;

const char *Reply(bool taken = false) {
  reply = program->view.TakeCommands(taken);
  return reply.c_str();
}

}  // namespace

extern "C" {

// Starts the program afresh, seeded from the clock, with the separator of the user's language.
EMSCRIPTEN_KEEPALIVE const char *vorlane_start(const char *separator) {
  program = std::make_unique<Program>(separator);
  program->form.FormCreate();
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_click(const char *id) {
  program->form.Click(ControlOf(id));
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_entered(const char *id) {
  program->form.Entered(ControlOf(id));
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_typed(const char *id, const char *text) {
  program->view.Typed(ControlOf(id), text);
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_left(const char *id) {
  program->form.Left(ControlOf(id));
  return Reply();
}

// `announcing`: an announcement is still waiting to be read.
EMSCRIPTEN_KEEPALIVE const char *vorlane_key_down(const char *focused, const char *key, int repeat,
                                                  int shifted, int announcing) {
  program->view.SetAnnouncementPending(announcing);
  const bool taken = program->form.KeyDown(ControlOf(focused), KeyOf(key), repeat, shifted);
  return Reply(taken);
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_key_up(const char *focused, const char *key, int repeat) {
  program->form.KeyUp(ControlOf(focused), KeyOf(key), repeat);
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_keyboard_lost() {
  program->form.KeyboardLost();
  return Reply();
}

EMSCRIPTEN_KEEPALIVE int vorlane_box_key_down(const char *key, int repeat) {
  return vorlane::AnswerForm::BoxKeyDown(KeyOf(key), repeat);
}
}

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

// A text from the page's script, as its UTF-8 bytes and their count: a NUL in it is kept,
// where a C string would end there (docs/architecture.md, "The page's command protocol").
std::string_view TextOf(const char *bytes, int size) {
  return {bytes, static_cast<std::size_t>(size)};
}

// A key as the page's KeyboardEvent tells it: its `key` names it, or is what it types.
vorlane::KeyInput KeyOf(std::string_view key, std::string_view code, int shift, int ctrl, int alt,
                        int meta, int repeat) {
  return {.name = std::string(key),
          .text = std::string(key),
          .code = std::string(code),
          .shift = shift != 0,
          .ctrl = ctrl != 0,
          .alt = alt != 0,
          .meta = meta != 0,
          .repeat = repeat != 0};
}

// The page's names of why a control takes the focus.
vorlane::FocusReason ReasonOf(std::string_view reason) {
  if (reason == "program") return vorlane::FocusReason::Program;
  if (reason == "window") return vorlane::FocusReason::WindowActivation;
  if (reason == "box") return vorlane::FocusReason::BoxClosed;
  return vorlane::FocusReason::User;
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
  // The window is shown with the focus in the control, as the window's own.
  void Shown(Control control) { Command("shown", control); }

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
  void Speak(const std::string &text) override {
    Command("speak", Control::None, ",\"text\":" + Quoted(text));
  }
  // Orca presents a live region's text only after the focus moves of the same moment
  // (docs/web.md, "The miss told with the focus's arrival").
  bool SpokenAfterFocusMoves() const override { return true; }
  void CallBackAfter(int milliseconds) override {
    Command("callback", Control::None, ",\"after\":" + std::to_string(milliseconds));
  }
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
};

struct Program {
  WebView view;
  vorlane::AnswerForm form;
  explicit Program(std::string_view separator) : form(view, std::string(separator)) {
    view.Serve(form);
  }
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

// Every text comes as a pointer to its UTF-8 bytes and their count.

// Starts the program afresh, seeded from the clock, with the separator of the user's language.
EMSCRIPTEN_KEEPALIVE const char *vorlane_start(const char *separator, int separatorSize) {
  program = std::make_unique<Program>(TextOf(separator, separatorSize));
  program->form.FormCreate();
  program->view.Shown(vorlane::AnswerForm::kFirstFocus);
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_click(const char *id, int idSize) {
  program->form.Click(ControlOf(TextOf(id, idSize)));
  return Reply();
}

// `reason`: "user", "program" (a focus command), "window" (the page coming back to the front)
// or "box" (a box closing).
EMSCRIPTEN_KEEPALIVE const char *vorlane_focus_in(const char *id, int idSize, const char *reason,
                                                  int reasonSize) {
  program->form.FocusIn(ControlOf(TextOf(id, idSize)), ReasonOf(TextOf(reason, reasonSize)));
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_typed(const char *id, int idSize, const char *text,
                                               int textSize) {
  program->view.Typed(ControlOf(TextOf(id, idSize)), std::string(TextOf(text, textSize)));
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_left(const char *id, int idSize) {
  program->form.Left(ControlOf(TextOf(id, idSize)));
  return Reply();
}

// Every keydown outside a box: the focused control's id ("" for none the program knows), the
// event's key, code, shiftKey, ctrlKey, altKey, metaKey and repeat. `taken` in the reply: the
// page prevents the key's default action.
EMSCRIPTEN_KEEPALIVE const char *vorlane_key_down(const char *focused, int focusedSize,
                                                  const char *key, int keySize, const char *code,
                                                  int codeSize, int shift, int ctrl, int alt,
                                                  int meta, int repeat) {
  const bool taken = program->form.KeyDown(
      ControlOf(TextOf(focused, focusedSize)),
      KeyOf(TextOf(key, keySize), TextOf(code, codeSize), shift, ctrl, alt, meta, repeat));
  return Reply(taken);
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_key_up(const char *focused, int focusedSize,
                                                const char *key, int keySize, const char *code,
                                                int codeSize, int shift, int ctrl, int alt,
                                                int meta, int repeat) {
  program->form.KeyUp(
      ControlOf(TextOf(focused, focusedSize)),
      KeyOf(TextOf(key, keySize), TextOf(code, codeSize), shift, ctrl, alt, meta, repeat));
  return Reply();
}

EMSCRIPTEN_KEEPALIVE const char *vorlane_keyboard_lost() {
  program->form.KeyboardLost();
  return Reply();
}

// The time that a "callback" command asked for has passed.
EMSCRIPTEN_KEEPALIVE const char *vorlane_settled() {
  program->form.Settled();
  return Reply();
}

// A keydown in an open box, as for vorlane_key_down: 1 when the page is to prevent its
// default action, plus 2 when it closes the box.
EMSCRIPTEN_KEEPALIVE int vorlane_box_key_down(const char *key, int keySize, const char *code,
                                              int codeSize, int shift, int ctrl, int alt, int meta,
                                              int repeat) {
  const vorlane::BoxKey judged = vorlane::BoxKeyDown(
      KeyOf(TextOf(key, keySize), TextOf(code, codeSize), shift, ctrl, alt, meta, repeat));
  return (judged.taken ? 1 : 0) | (judged.closes ? 2 : 0);
}
}

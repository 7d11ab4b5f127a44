// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input rules that every front end shares: what a toolkit's key is to the window, when
// a control taking the focus back is not entering it, the keys of an open box, the menu's
// letters, and how long an announcement waits for the focus moves of its moment.

#include <string>
#include <string_view>

namespace vorlane {

// A key going down or up, as the toolkit reports it.
struct KeyInput {
  // The toolkit's name of the key: "Enter" or "Return", "Escape" or "Esc", "Tab", ...
  std::string name = {};
  // What it types (UTF-8), if anything; a web page may pass its key name here too.
  std::string text = {};
  // The key's place on the keyboard ("KeyQ"), where the toolkit tells it.
  std::string code = {};
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  // A held key's repeated press.
  bool repeat = false;
};

// Character: a key that types one character other than a blank, with no Ctrl or Meta
// (unless Alt is held too, as some systems report AltGr).
enum class Key { Other, Enter, Escape, Character };

Key KeyOf(const KeyInput &input);

// Any of Shift, Ctrl, Alt and Meta. Meta counts: on a Mac it is the Command key, which does
// there what Ctrl does elsewhere (Qt itself reports it as Ctrl there), so a page and a
// window on the same machine treat Command+Enter alike.
bool Shifted(const KeyInput &input);

// The letter, in lower case, of Alt with a letter (no Ctrl, no Meta): the letter typed, or
// the key's place where Alt makes another character of it, as on a Mac. 0 for any other key.
char AltLetter(const KeyInput &input);

// Why a control took the focus. Only the user or the program enters a control: the window
// coming to the front, a popup or the menu bar closing, or a box closing, gives the focus back
// to the control that had it.
enum class FocusReason { User, Program, WindowActivation, Popup, MenuBar, BoxClosed };

bool EntersControl(FocusReason reason);

// A key going down in an open box.
struct BoxKey {
  // The toolkit must do nothing more with it.
  bool taken = false;
  // It closes the box, as OK does.
  bool closes = false;
};

// Enter and Escape close the box; a held key's repeats do not, so the box is not closed
// before it is seen.
BoxKey BoxKeyDown(const KeyInput &input);

// How long an announcement waits, so that the focus moves of the same key or click are told
// first.
inline constexpr int kSettleMilliseconds = 150;

}  // namespace vorlane

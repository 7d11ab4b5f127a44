// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as it was designed, for every front end to build its window from: each control
// in the order it is created, with its place within its parent, its text before a handler
// writes one, its settings and what a screen reader is told of it.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "form_control.h"

namespace vorlane {

enum class ControlKind {
  Label,
  EditBox,
  Button,
  Panel,
  // Multi-line and read-only; its lines are not wrapped.
  Memo,
  // The window's menu bar, above its client area.
  MainMenu,
  MenuEntry,
};

// In pixels, within the parent.
struct Place {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Point {
  int left = 0;
  int top = 0;
};

inline constexpr int kNoTabStop = -1;

struct ControlDesign {
  std::string_view name = {};
  ControlKind kind = ControlKind::Label;
  // Empty for the window; a panel, or a menu for its entries.
  std::string_view parent = {};
  Place place = {};
  // Its caption or text at start; a menu entry's has "&" before the letter that Alt takes.
  std::string_view text = {};
  // A label that keeps its designed size rather than fitting its text.
  bool fixedSize = false;
  bool centred = false;
  // Takes neither the focus nor typing: only the program writes it.
  bool disabled = false;
  // Hidden from start-up until a handler shows it; the desktop window makes it then.
  bool hiddenAtStart = false;
  // Covers the whole client area of the window whenever it is shown, following its size.
  bool fillsClient = false;
  // Where start-up moves it to; its size stays.
  std::optional<Point> movedTo = std::nullopt;
  std::string_view accessibleName = {};
  std::string_view accessibleDescription = {};
  // A label's: the control it names. A screen reader reads a field that takes no focus with
  // its label, as "Done 3", and any other by the control's own name.
  std::string_view names = {};
  // Among the controls of the same parent.
  int tabOrder = kNoTabStop;
  // Where a screen reader going through the page from its top meets it, among the controls
  // of the same parent; the menu bar comes before them all.
  int readingOrder = 0;
  // The handlers' name for it, if they use it.
  Control control = Control::None;
};

struct WindowDesign {
  std::string_view name;
  // Its outer place and size, frame and menu bar included.
  Place place;
  std::string_view caption;
};

inline constexpr WindowDesign kForm1Design{"Form1", {20, 89, 508, 417}, "provided at run time"};

// What a usual frame of the platform the window was designed on takes of that size.
inline constexpr int kFrameEdge = 4;
inline constexpr int kCaptionHeight = 19;
inline constexpr int kMenuBarHeight = 19;
inline constexpr int kClientWidth = kForm1Design.place.width - 2 * kFrameEdge;
inline constexpr int kClientHeight =
    kForm1Design.place.height - 2 * kFrameEdge - kCaptionHeight - kMenuBarHeight;

inline constexpr ControlDesign kForm1Controls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .place = {16, 48, 465, 25},
     .text = "Draw the two angles on the sheet provided... or try to imagine them!",
     .fixedSize = true,
     .centred = true,
     .readingOrder = 10},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .place = {32, 112, 352, 16},
     .text = "Then enter the coordinates of the point where the lines",
     .readingOrder = 30},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .place = {272, 136, 147, 16},
     .text = "you have drawn cross.",
     .readingOrder = 40},
    {.name = "lBAC",
     .kind = ControlKind::Label,
     .place = {32, 144, 169, 25},
     .text = "-",
     .fixedSize = true,
     .readingOrder = 50,
     .control = Control::lBAC},
    {.name = "lABD",
     .kind = ControlKind::Label,
     .place = {32, 168, 169, 25},
     .text = "-",
     .fixedSize = true,
     .readingOrder = 60,
     .control = Control::lABD},
    {.name = "lFeedback",
     .kind = ControlKind::Label,
     .place = {64, 328, 249, 25},
     .text = "Welcome!",
     .fixedSize = true,
     .centred = true,
     .accessibleDescription = "Feedback",
     .readingOrder = 110,
     .control = Control::lFeedback},
    {.name = "Label7",
     .kind = ControlKind::Label,
     .place = {160, 72, 178, 16},
     .text = "(A is at 0,0 and B is at 20,0)",
     .readingOrder = 20},
    {.name = "paScores",
     .kind = ControlKind::Panel,
     .place = {24, 200, 177, 65},
     .accessibleName = "Score",
     .tabOrder = 7,
     .readingOrder = 70},
    {.name = "laDoneText",
     .kind = ControlKind::Label,
     .parent = "paScores",
     .place = {16, 9, 34, 16},
     .text = "Done",
     .names = "eDone",
     .readingOrder = 10},
    {.name = "laRightText",
     .kind = ControlKind::Label,
     .parent = "paScores",
     .place = {64, 9, 34, 16},
     .text = "Right",
     .names = "eRight",
     .readingOrder = 20},
    {.name = "laPercentRtText",
     .kind = ControlKind::Label,
     .parent = "paScores",
     .place = {112, 9, 49, 16},
     .text = "% Right",
     .names = "ePercentRt",
     .readingOrder = 30},
    {.name = "eDone",
     .kind = ControlKind::EditBox,
     .parent = "paScores",
     .place = {16, 32, 32, 24},
     .text = "0",
     .fixedSize = true,
     .disabled = true,
     .accessibleName = "Done",
     .readingOrder = 40,
     .control = Control::eDone},
    {.name = "eRight",
     .kind = ControlKind::EditBox,
     .parent = "paScores",
     .place = {64, 32, 32, 24},
     .text = "0",
     .fixedSize = true,
     .disabled = true,
     .accessibleName = "Right",
     .readingOrder = 50,
     .control = Control::eRight},
    {.name = "ePercentRt",
     .kind = ControlKind::EditBox,
     .parent = "paScores",
     .place = {112, 32, 41, 24},
     .text = "0",
     .fixedSize = true,
     .disabled = true,
     .accessibleName = "% Right",
     .readingOrder = 60,
     .control = Control::ePercentRt},
    {.name = "buCheckAns",
     .kind = ControlKind::Button,
     .place = {64, 280, 385, 33},
     .text = "Click here when you have entered X and Y values",
     .tabOrder = 2,
     .readingOrder = 100,
     .control = Control::buCheckAns},
    {.name = "buNext",
     .kind = ControlKind::Button,
     .place = {328, 328, 121, 33},
     .text = "Click for next",
     .tabOrder = 3,
     .readingOrder = 120,
     .control = Control::buNext},
    {.name = "Panel1",
     .kind = ControlKind::Panel,
     .place = {216, 168, 233, 97},
     .accessibleName = "Your answer",
     .tabOrder = 1,
     .readingOrder = 80},
    {.name = "Label6",
     .kind = ControlKind::Label,
     .parent = "Panel1",
     .place = {128, 48, 18, 16},
     .text = "Y=",
     .names = "eGuessY",
     .readingOrder = 30},
    {.name = "Label4",
     .kind = ControlKind::Label,
     .parent = "Panel1",
     .place = {16, 16, 167, 16},
     .text = "I think they cross at . . . . .",
     .readingOrder = 10},
    {.name = "Label5",
     .kind = ControlKind::Label,
     .parent = "Panel1",
     .place = {16, 48, 17, 16},
     .text = "X=",
     .names = "eGuessX",
     .readingOrder = 20},
    {.name = "eGuessY",
     .kind = ControlKind::EditBox,
     .parent = "Panel1",
     .place = {152, 48, 57, 24},
     .accessibleName = "Y",
     .tabOrder = 1,
     .readingOrder = 50,
     .control = Control::eGuessY},
    {.name = "eGuessX",
     .kind = ControlKind::EditBox,
     .parent = "Panel1",
     .place = {40, 48, 57, 24},
     .accessibleName = "X",
     .tabOrder = 0,
     .readingOrder = 40,
     .control = Control::eGuessX},
    // Its text, the instructions, is written as it is first shown.
    {.name = "mAbout",
     .kind = ControlKind::Memo,
     .place = {8, 336, 81, 25},
     .disabled = true,
     .hiddenAtStart = true,
     .fillsClient = true,
     .accessibleName = "Instructions",
     .tabOrder = 0,
     .readingOrder = 130,
     .control = Control::mAbout},
    {.name = "buAboutOK",
     .kind = ControlKind::Button,
     .place = {8, 336, 81, 33},
     .text = "Okay",
     .hiddenAtStart = true,
     .movedTo = Point{16, 310},
     .tabOrder = 4,
     .readingOrder = 140,
     .control = Control::buAboutOK},
    {.name = "MainMenu1", .kind = ControlKind::MainMenu, .control = Control::MainMenu1},
    {.name = "Quit1",
     .kind = ControlKind::MenuEntry,
     .parent = "MainMenu1",
     .text = "&Quit",
     .readingOrder = 10,
     .control = Control::Quit1},
    {.name = "Help1",
     .kind = ControlKind::MenuEntry,
     .parent = "MainMenu1",
     .text = "&Help",
     .readingOrder = 20,
     .control = Control::Help1},
};

inline constexpr std::size_t kForm1ControlCount = std::size(kForm1Controls);

// A label that is not of fixed size fits its text; every other control keeps its designed size.
constexpr bool SizedAsDesigned(const ControlDesign &design) {
  return design.kind != ControlKind::Label || design.fixedSize;
}

// Its place in kForm1Controls, or kForm1ControlCount for none.
constexpr std::size_t IndexOf(Control control) {
  std::size_t i = 0;
  while (i < kForm1ControlCount &&
         (control == Control::None || kForm1Controls[i].control != control))
    ++i;
  return i;
}
constexpr std::size_t IndexOf(std::string_view name) {
  std::size_t i = 0;
  while (i < kForm1ControlCount && kForm1Controls[i].name != name) ++i;
  return i;
}

// A control that the handlers use, with its name and its text at start; for a front end that
// needs nothing else of the design.
struct HandledControl {
  Control control;
  ControlKind kind;
  std::string_view name;
  std::string_view text;
};

inline constexpr std::size_t kHandledControlCount = [] {
  std::size_t count = 0;
  for (const ControlDesign &design : kForm1Controls) count += design.control != Control::None;
  return count;
}();

inline constexpr auto kHandledControls = [] {
  std::array<HandledControl, kHandledControlCount> handled{};
  std::size_t i = 0;
  for (const ControlDesign &design : kForm1Controls)
    if (design.control != Control::None)
      handled[i++] = {design.control, design.kind, design.name, design.text};
  return handled;
}();

// The children of `parent` (empty: the window's), in the order a screen reader going through
// the page meets them.
std::vector<const ControlDesign *> InReadingOrder(std::span<const ControlDesign> controls,
                                                  std::string_view parent);

// The controls that the keyboard's Tab goes through, in its order: each parent's controls by
// their tab order, those within a panel in the panel's place. Labels, panels, menus and
// whatever is disabled take no focus.
std::vector<const ControlDesign *> TabSequence(std::span<const ControlDesign> controls);

}  // namespace vorlane

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "message.h"
#include "real.h"

namespace vorlane::sheets {

enum class Paper { A4, Letter };
inline constexpr Paper kPapers[] = {Paper::A4, Paper::Letter};

// All of a pupil's exercises on one page, or each on a page of its own.
enum class Layout { AllOnOne, OnePerPage };
inline constexpr Layout kLayouts[] = {Layout::AllOnOne, Layout::OnePerPage};

// What makes a class set; the same options always give the same set.
struct SetOptions {
  int pupils = 1;
  int exercises = 5;
  Paper paper = Paper::A4;
  std::uint32_t seed = 0;
  Layout layout = Layout::AllOnOne;
  // The language its pages are written in ("de"), which its key and report keep to.
  std::string language = "en";
};

inline constexpr int kMinPupils = 1;
inline constexpr int kMaxPupils = 500;
inline constexpr int kMinExercises = 1;
inline constexpr int kMaxExercises = 10;

// One exercise on paper: what the pupil is asked to draw and where the arms cross.
struct SheetExercise {
  TXYPoint CrossPoint;
  Real AngleBAC;
  Real AngleABD;
  std::string bacText;  // "Draw BAC 34 degrees", as the program shows it
  std::string abdText;
};

struct Sheet {
  int number = 0;  // from 1
  std::vector<SheetExercise> exercises;
};

struct ClassSet {
  SetOptions options;
  std::vector<Sheet> sheets;
};

// Draws every sheet's crossing points in turn from one generator seeded with the set's
// seed, drawing again when a point already stands on the sheet being filled.
ClassSet MakeClassSet(const SetOptions &options);

// "a4" or "letter", as the command line names them.
std::string PaperName(Paper paper);
// "A4" or "US Letter", as a teacher reads it.
catalogue::Message PaperTitle(Paper paper);
// "all-on-one" or "one-per-page", as the command line names them.
std::string LayoutName(Layout layout);
// "All exercises on one page" or "One exercise per page".
catalogue::Message LayoutTitle(Layout layout);
// What a teacher types after --code to make the set again: its set code, or the seed
// itself where that is too large for a code.
std::string SetCodeText(const SetOptions &options);
// The command that prints the same set again.
std::string RepeatCommand(const SetOptions &options);

}  // namespace vorlane::sheets

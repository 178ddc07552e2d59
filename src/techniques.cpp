// The solving techniques, easiest first, and the table that the rater walks.
#include "techniques.h"

#include <array>

namespace {

constexpr int kTechniques = static_cast<int>(Technique::kXYZWing) + 1;

// --- Singles -------------------------------------------------------------------

// A cell with one candidate left takes it.
bool find_naked_single(const CandidateGrid& grid, Step& step) {
  for (int cell = 0; cell < kCells; ++cell) {
    const Digits candidates = grid.candidates(cell);
    if (digit_count(candidates) != 1) continue;
    step.start(Technique::kNakedSingle, candidates);
    step.add_to_pattern(cell);
    step.place(cell, lowest_digit(candidates));
    return true;
  }
  return false;
}

// A digit with one cell left in a unit goes there.
bool find_hidden_single(const CandidateGrid& grid, Step& step) {
  for (int unit = 0; unit < kUnits; ++unit) {
    Digits once = 0;
    Digits twice = 0;
    for (const int cell : kUnitCells[unit]) {
      twice |= once & grid.candidates(cell);
      once |= grid.candidates(cell);
    }
    const Digits alone = once & ~twice;
    if (alone == 0) continue;
    const int digit = lowest_digit(alone);
    for (const int cell : kUnitCells[unit]) {
      if ((grid.candidates(cell) & digit_set(digit)) == 0) continue;
      step.start(Technique::kHiddenSingle, digit_set(digit));
      step.add_to_pattern(cell);
      step.place(cell, digit);
      return true;
    }
  }
  return false;
}

// Techniques not written yet find nothing.
bool find_nothing(const CandidateGrid& /*grid*/, Step& /*step*/) { return false; }

// --- The table -----------------------------------------------------------------

// In the order of Technique, easiest first.
constexpr std::array<StepFinder, kTechniques> kFinders = {
    find_naked_single, find_hidden_single, find_nothing, find_nothing, find_nothing,
    find_nothing,      find_nothing,       find_nothing, find_nothing, find_nothing,
    find_nothing,      find_nothing,       find_nothing, find_nothing, find_nothing,
};

}  // namespace

StepFinder finder_of(Technique technique) { return kFinders[static_cast<int>(technique)]; }

// The step: one move of a technique, as a player could be shown it.
#ifndef SUDOKU_LOGIC_STEP_H
#define SUDOKU_LOGIC_STEP_H

#include <array>
#include <cstdint>

#include "grid/units.h"
#include "logic/technique.h"

// The most cells a pattern holds: a jellyfish's four rows by four columns.
constexpr int kMostPatternCells = 16;

// Candidates that a step takes out of one cell.
struct Removal {
  std::uint8_t cell;  // the cell that loses them
  Digits digits;      // the candidates it loses
};

// One move of a technique: the pattern it saw, and the digit it places or the
// candidates it removes. Fixed arrays, not heap vectors, since the rater makes
// many steps for every puzzle it grades.
struct Step {
  Technique technique = Technique::kNakedSingle;          // the technique that found it
  std::array<std::uint8_t, kMostPatternCells> pattern{};  // the cells the technique saw
  int pattern_size = 0;                                   // how many of `pattern` are in use
  Digits digits = 0;     // the pattern's digits (the single's digit, the pair's two, ...)
  int placed_cell = -1;  // the cell a single fills, or -1 when the step removes candidates
  int placed_digit = 0;  // the digit it places there
  std::array<Removal, kCells> removals{};  // the candidates the step takes out, a cell once
  int removal_count = 0;                   // how many of `removals` are in use

  // Starts a new step of `found_by`, with no pattern and no outcome yet.
  void start(Technique found_by, Digits pattern_digits) {
    technique = found_by;
    digits = pattern_digits;
    pattern_size = 0;
    placed_cell = -1;
    placed_digit = 0;
    removal_count = 0;
  }

  void add_to_pattern(int cell) { pattern[pattern_size++] = static_cast<std::uint8_t>(cell); }

  // Does nothing when `taken` is empty, so callers may pass any intersection.
  void remove(int cell, Digits taken) {
    if (taken != 0) removals[removal_count++] = {static_cast<std::uint8_t>(cell), taken};
  }

  void place(int cell, int digit) {
    placed_cell = cell;
    placed_digit = digit;
  }

  // Whether the step changes the grid: it places a digit or removes a candidate.
  [[nodiscard]] bool makes_progress() const { return placed_cell >= 0 || removal_count > 0; }
};

#endif  // SUDOKU_LOGIC_STEP_H

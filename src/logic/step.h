// The step: one move of a technique, as a player could be shown it: the
// pattern its finder saw, and the digit it places or the candidates it
// removes.
#ifndef SUDOKU_LOGIC_STEP_H
#define SUDOKU_LOGIC_STEP_H

#include <array>
#include <cstdint>

#include "grid/cell_set.h"
#include "grid/units.h"
#include "logic/patterns.h"
#include "logic/technique.h"

// Candidates that a step takes out of one cell.
struct Removal {
  std::uint8_t cell;  // the cell that loses them
  Digits digits;      // the candidates it loses
};

// Fixed arrays, not heap vectors, since the rater makes many steps for every
// puzzle it grades.
struct Step {
  Technique technique = kEasiestTechnique;  // the technique that found it
  CellSet cells;                            // the cells its pattern takes in
  Pattern pattern;                          // what its finder saw
  int placed_cell = -1;  // the cell a single fills, or -1 when the step removes candidates
  int placed_digit = 0;  // the digit it places there
  std::array<Removal, kCells> removals{};  // the candidates the step takes out, a cell once
  int removal_count = 0;                   // how many of `removals` are in use

  // Starts a new step of `found_by`, with no pattern and no outcome yet.
  void start(Technique found_by) {
    technique = found_by;
    cells.reset();
    placed_cell = -1;
    placed_digit = 0;
    removal_count = 0;
  }

  // Does nothing when `taken` is empty, so callers may pass any intersection.
  // A cell met again keeps its one entry, so a step never holds more
  // entries than cells.
  void remove(int cell, Digits taken) {
    if (taken == 0) return;
    for (int i = 0; i < removal_count; ++i) {
      if (removals[i].cell == cell) {
        removals[i].digits |= taken;
        return;
      }
    }
    removals[removal_count++] = {static_cast<std::uint8_t>(cell), taken};
  }

  void place(int cell, int digit) {
    placed_cell = cell;
    placed_digit = digit;
  }

  // The digits that the step's removals take, from any cell.
  [[nodiscard]] Digits removed_digits() const {
    Digits taken = 0;
    for (int i = 0; i < removal_count; ++i) taken |= removals[i].digits;
    return taken;
  }

  // Whether the step changes the grid: it places a digit or removes a candidate.
  [[nodiscard]] bool makes_progress() const { return placed_cell >= 0 || removal_count > 0; }
};

#endif  // SUDOKU_LOGIC_STEP_H

// The grid that the rater solves on, as a player keeps it with pencil marks:
// the digits placed so far and the candidates left in every empty cell; and
// the step, one move of a technique that a player could be shown.
#ifndef SUDOKU_CANDIDATE_GRID_H
#define SUDOKU_CANDIDATE_GRID_H

#include <array>
#include <cstdint>

#include "rater.h"
#include "units.h"

// --- The step ----------------------------------------------------------------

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

// --- The grid of candidates ---------------------------------------------------

class CandidateGrid {
 public:
  // An empty grid: every cell may take every digit.
  CandidateGrid() { candidates_.fill(kAllDigits); }

  // The puzzle's givens placed, and taken from their peers' candidates.
  explicit CandidateGrid(const Grid& puzzle) : CandidateGrid() {
    for (int cell = 0; cell < kCells; ++cell) {
      if (is_digit(puzzle[cell])) place(cell, puzzle[cell]);
    }
  }

  // The digits an empty cell may still take; none for a filled cell.
  [[nodiscard]] Digits candidates(int cell) const { return candidates_[cell]; }

  // The digit in a cell, or kEmpty.
  [[nodiscard]] int value(int cell) const { return values_[cell]; }

  [[nodiscard]] const Grid& values() const { return values_; }

  [[nodiscard]] bool solved() const { return empty_cells_ == 0; }

  // Fills `cell` with `digit`, which no peer may then take.
  void place(int cell, int digit) {
    if (values_[cell] == kEmpty) --empty_cells_;
    values_[cell] = static_cast<std::uint8_t>(digit);
    candidates_[cell] = 0;
    const Digits bit = digit_set(digit);
    for (const int peer : kPeersOf[cell]) candidates_[peer] &= ~bit;
  }

  void remove(int cell, Digits digits) { candidates_[cell] &= ~digits; }

  void apply(const Step& step) {
    if (step.placed_cell >= 0) place(step.placed_cell, step.placed_digit);
    for (int i = 0; i < step.removal_count; ++i) {
      remove(step.removals[i].cell, step.removals[i].digits);
    }
  }

 private:
  std::array<Digits, kCells> candidates_{};  // each empty cell's candidates; 0 once filled
  Grid values_{};                            // the placed digits, kEmpty where none is
  int empty_cells_ = kCells;                 // cells still without a digit
};

#endif  // SUDOKU_CANDIDATE_GRID_H

// Counting a puzzle's completions, up to a limit: the uniqueness check of
// the puzzles that the companion command makes and rates, and the game's
// solver's look-ahead into a branch of its search.
#ifndef SUDOKU_GRID_COMPLETIONS_H
#define SUDOKU_GRID_COMPLETIONS_H

#include "grid/units.h"

// How many completions `puzzle` has, counting no further than `limit`. When
// there is one and `first` is given, it receives the first completion found
// (not always the smallest). A puzzle that repeats a digit in a unit has
// none.
int count_completions(const Grid& puzzle, int limit, Grid* first = nullptr);

// What a puzzle is as far as completions go: one to solve, or none or
// several, which no step can be sure of.
enum class Completions { kNone, kOne, kSeveral };

struct PuzzleCompletions {
  Completions kind;
  Grid completion;  // the one completion, when kind is kOne
};

// How many completions `puzzle` has, none, one or several, and the one when
// there is one: the one test every subcommand of the companion makes.
PuzzleCompletions completions_of(const Grid& puzzle);

// Cells still to fill, as a search over any board meets them: each must take
// a digit that stands nowhere in its units, and the cells of a unit take
// different digits. A board's other cells may hold anything, so a unit need
// not fill up with the nine digits.
struct OpenCells {
  UnitDigits units;  // the digits standing in each unit
  std::array<std::uint8_t, kCells> cells{};
  int count = 0;
  // The units that fill up: every digit that one lacks must find a cell in
  // it, for its open cells are exactly as many as the digits it lacks.
  UnitSet filling = 0;
  // Called at each guess, when given: it may throw to end a count that
  // runs too long.
  void (*each_guess)() = nullptr;
};

// How many ways there are to fill `open`, counting no further than `limit`.
// `first`, when given and some way is found, receives the digit of each open
// cell in the first way found (other cells are left as they are).
int count_completions(const OpenCells& open, int limit, Grid* first = nullptr);

#endif  // SUDOKU_GRID_COMPLETIONS_H

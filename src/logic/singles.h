// The singles: a cell with one candidate, a digit with one place in a unit.
#ifndef SUDOKU_LOGIC_SINGLES_H
#define SUDOKU_LOGIC_SINGLES_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_naked_single(const CandidateGrid& grid, Step& step);
bool find_hidden_single(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_SINGLES_H

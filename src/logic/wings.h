// Wings: xy-wing and xyz-wing, a pivot and two pincers that share a digit;
// and the w-wing, two cells with the same two candidates joined by a pair.
#ifndef SUDOKU_LOGIC_WINGS_H
#define SUDOKU_LOGIC_WINGS_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_xy_wing(const CandidateGrid& grid, Step& step);
bool find_xyz_wing(const CandidateGrid& grid, Step& step);
bool find_w_wing(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_WINGS_H

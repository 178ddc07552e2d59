// Locked candidates: where a box crosses a row or a column.
#ifndef SUDOKU_LOGIC_INTERSECTIONS_H
#define SUDOKU_LOGIC_INTERSECTIONS_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_pointing(const CandidateGrid& grid, Step& step);
bool find_claiming(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_INTERSECTIONS_H

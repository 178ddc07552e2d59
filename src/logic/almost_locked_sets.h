// Almost locked sets: n cells of a unit that among them hold n + 1 digits, one
// more than they can take. ALS-XZ joins two by a digit x whose places in the
// one all see those in the other: x is in one set at most, so the other is
// locked without it, and a digit z that both hold is then in one of them.
#ifndef SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H
#define SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Finds one ALS-XZ step in `grid` and writes it to `step`; false when there
// is none to take.
bool find_als_xz(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H

// Chains: alternating strong and weak links between candidates, whose two
// ends cannot both be false; a candidate that clashes with both ends goes.
// The x-chain keeps to one digit, the xy-chain to cells with two candidates,
// and the alternating inference chain mixes the two, with groups.
#ifndef SUDOKU_LOGIC_CHAINS_H
#define SUDOKU_LOGIC_CHAINS_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_x_chain(const CandidateGrid& grid, Step& step);
bool find_xy_chain(const CandidateGrid& grid, Step& step);
bool find_alternating_chain(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_CHAINS_H

// Fish: x-wing, swordfish and jellyfish, a digit locked in n rows and n columns;
// and the finned x-wing and swordfish, locked but for a fin in one box.
#ifndef SUDOKU_LOGIC_FISH_H
#define SUDOKU_LOGIC_FISH_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_x_wing(const CandidateGrid& grid, Step& step);
bool find_swordfish(const CandidateGrid& grid, Step& step);
bool find_jellyfish(const CandidateGrid& grid, Step& step);
bool find_finned_x_wing(const CandidateGrid& grid, Step& step);
bool find_finned_swordfish(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_FISH_H

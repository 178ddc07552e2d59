// Naked and hidden subsets: pairs, triples and quads of a unit.
#ifndef SUDOKU_LOGIC_SUBSETS_H
#define SUDOKU_LOGIC_SUBSETS_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_naked_pair(const CandidateGrid& grid, Step& step);
bool find_hidden_pair(const CandidateGrid& grid, Step& step);
bool find_naked_triple(const CandidateGrid& grid, Step& step);
bool find_hidden_triple(const CandidateGrid& grid, Step& step);
bool find_naked_quad(const CandidateGrid& grid, Step& step);
bool find_hidden_quad(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_SUBSETS_H

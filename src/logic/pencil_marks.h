// The candidates of a grid pencilled in as a player keeps them.
#ifndef SUDOKU_LOGIC_PENCIL_MARKS_H
#define SUDOKU_LOGIC_PENCIL_MARKS_H

#include <string>

#include "logic/candidate_grid.h"

// The grid as a player pencils it: each cell a block of three lines of
// three, its candidates at their places (1 2 3 / 4 5 6 / 7 8 9) and blank
// where a digit is gone, a placed digit as [D] in the block's middle;
// boxes set off by lines. 49 columns wide.
std::string pencil_marks(const CandidateGrid& grid);

#endif  // SUDOKU_LOGIC_PENCIL_MARKS_H

// The candidates of a grid pencilled in as a player keeps them.
#ifndef SUDOKU_LOGIC_PENCIL_MARKS_H
#define SUDOKU_LOGIC_PENCIL_MARKS_H

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "logic/candidate_grid.h"

// A player's pencil marks: for each cell, the digits pencilled in; none
// for a cell without marks.
using Marks = std::array<Digits, kCells>;

// The grid as a player pencils it: each cell a block of three lines of
// three, its candidates at their places (1 2 3 / 4 5 6 / 7 8 9) and blank
// where a digit is gone, a placed digit as [D] in the block's middle;
// boxes set off by lines. 49 columns wide.
std::string pencil_marks(const CandidateGrid& grid);

// Each empty cell's candidates on one line, as explain prints them after
// "candidates:" and hint reads them back as a player's marks:
// "r1c2=158 r1c3=36 ...".
std::string candidates_text(const CandidateGrid& grid);

// The marks that such a text gives, into `marks`. Returns the first word
// that is not rNcM=DIGITS, when there is one; `marks` is then partly read.
std::optional<std::string> read_candidates_text(std::string_view text, Marks& marks);

#endif  // SUDOKU_LOGIC_PENCIL_MARKS_H

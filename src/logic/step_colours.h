// Which candidates a colouring step or a 3D medusa puts in which of its two
// colours, for a board or a picture that shows them. The words call the
// first colour blue and the second green, and so do the boards.
#ifndef SUDOKU_LOGIC_STEP_COLOURS_H
#define SUDOKU_LOGIC_STEP_COLOURS_H

#include <array>

#include "grid/units.h"
#include "logic/patterns.h"

// Each colour's candidates, by cell: [colour][cell].
using CandidateColours = std::array<std::array<Digits, kCells>, 2>;

// The candidates that `pattern` colours; none for a pattern of a family
// without colours.
CandidateColours candidate_colours(const Pattern& pattern);

#endif  // SUDOKU_LOGIC_STEP_COLOURS_H

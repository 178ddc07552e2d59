// Unique rectangles: four cells in two rows, two columns and two boxes that
// could all take the same two digits. Were they left to those two alone, the
// digits could swap between the corners and the puzzle would have two
// completions; as the puzzles graded have one, something else must stand in
// the rectangle.
#ifndef SUDOKU_LOGIC_UNIQUENESS_H
#define SUDOKU_LOGIC_UNIQUENESS_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Finds one step of a unique rectangle, of type 1, 2 or 4, in `grid` and
// writes it to `step`; false when there is none to take. Sound only for a
// grid that has exactly one completion.
bool find_unique_rectangle(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_UNIQUENESS_H

// Steps told in a player's words: what a step places or removes, written
// rNcM=D and rNcM<>D (rows, columns and boxes counted from 1 as the game
// counts them, boxes in reading order), and why, in terms of its pattern;
// and the candidates of a grid pencilled in as a player keeps them.
#ifndef SUDOKU_LOGIC_EXPLAIN_H
#define SUDOKU_LOGIC_EXPLAIN_H

#include <string>

#include "logic/candidate_grid.h"
#include "logic/step.h"

// "r3c5": the cell's row and column, from 1.
std::string cell_name(int cell);

// "row 3", "column 5" or "box 2".
std::string unit_name(int unit);

// The step as one line: its technique, what it places or removes, and why.
// `before` is the grid the step was found in.
// "hidden single: r3c5=7 -- 7 has one place left in box 2"
std::string explain_step(const Step& step, const CandidateGrid& before);

// A nudge towards the step that does not give it away: the technique, and
// where to look. "hidden single: look at box 2"
std::string nudge_towards(const Step& step, const CandidateGrid& before);

// The grid as a player pencils it: each cell a block of three lines of
// three, its candidates at their places (1 2 3 / 4 5 6 / 7 8 9) and blank
// where a digit is gone, a placed digit as [D] in the block's middle;
// boxes set off by lines. 49 columns wide.
std::string pencil_marks(const CandidateGrid& grid);

#endif  // SUDOKU_LOGIC_EXPLAIN_H

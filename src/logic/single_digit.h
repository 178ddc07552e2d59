// Single-digit patterns: the places of one digit, linked in pairs where a unit
// has only two of them. Skyscraper and two-string kite join two such pairs,
// the empty rectangle joins one to a box whose places form a cross, and
// simple colouring follows every pair of a digit at once.
#ifndef SUDOKU_LOGIC_SINGLE_DIGIT_H
#define SUDOKU_LOGIC_SINGLE_DIGIT_H

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Each finds one step of its technique in `grid` and writes it to `step`;
// false when the technique finds nothing to do.
bool find_skyscraper(const CandidateGrid& grid, Step& step);
bool find_two_string_kite(const CandidateGrid& grid, Step& step);
bool find_empty_rectangle(const CandidateGrid& grid, Step& step);
bool find_simple_colouring(const CandidateGrid& grid, Step& step);

#endif  // SUDOKU_LOGIC_SINGLE_DIGIT_H

// Locked candidates: where a box crosses a row or a column.
#ifndef SUDOKU_LOGIC_INTERSECTIONS_H
#define SUDOKU_LOGIC_INTERSECTIONS_H

#include "logic/family.h"

bool find_pointing(const CandidateGrid& grid, Step& step);
bool find_claiming(const CandidateGrid& grid, Step& step);

// Pointing and claiming read alike: "in box 1 the 5 lies in row 1, ...".
std::string why_locked_candidates(const Step& step, const CandidateGrid& before);
std::string where_locked_candidates(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_INTERSECTIONS_H

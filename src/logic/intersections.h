// Where a box crosses a row or a column: locked candidates, and sue de coq.
#ifndef SUDOKU_LOGIC_INTERSECTIONS_H
#define SUDOKU_LOGIC_INTERSECTIONS_H

#include "logic/family.h"

bool find_pointing(const CandidateGrid& grid, Step& step);
bool find_claiming(const CandidateGrid& grid, Step& step);

// Sue de coq: where a box crosses a line, cells with two digits more than
// cells, joined by cells of the line and of the box into as many digits as
// cells.
bool find_sue_de_coq(const CandidateGrid& grid, Step& step);

// Pointing and claiming read alike: "in box 1 the 5 lies in row 1, ...".
std::string why_locked_candidates(const Step& step, const CandidateGrid& before);
std::string where_locked_candidates(const Step& step, const CandidateGrid& before);
std::string why_sue_de_coq(const Step& step, const CandidateGrid& before);
std::string where_sue_de_coq(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_INTERSECTIONS_H

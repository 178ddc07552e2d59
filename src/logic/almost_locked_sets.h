// Almost locked sets: n cells of a unit with n + 1 candidates among them.
// ALS-XZ joins two by a digit that cannot be in both.
#ifndef SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H
#define SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H

#include "logic/family.h"

bool find_als_xz(const CandidateGrid& grid, Step& step);

std::string why_als_xz(const Step& step, const CandidateGrid& before);
std::string where_als_xz(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H

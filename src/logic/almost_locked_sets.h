// Almost locked sets: n cells of a unit with n + 1 candidates among them.
// ALS-XZ joins two by a digit that cannot be in both; the ALS-XY-wing joins
// three, a pivot to two others; a death blossom joins a set to each
// candidate of a stem cell.
#ifndef SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H
#define SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H

#include "logic/family.h"

bool find_als_xz(const CandidateGrid& grid, Step& step);
bool find_als_xy_wing(const CandidateGrid& grid, Step& step);
bool find_death_blossom(const CandidateGrid& grid, Step& step);

std::string why_als_xz(const Step& step, const CandidateGrid& before);
std::string where_als_xz(const Step& step, const CandidateGrid& before);
std::string why_als_xy_wing(const Step& step, const CandidateGrid& before);
std::string why_death_blossom(const Step& step, const CandidateGrid& before);
std::string where_death_blossom(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_ALMOST_LOCKED_SETS_H

// Wings: the xy-wing and xyz-wing, a pivot and two pincers; the wxyz-wing, a
// pivot and three; and the w-wing, two cells of the same two digits joined
// by a unit's pair of one of them.
#ifndef SUDOKU_LOGIC_WINGS_H
#define SUDOKU_LOGIC_WINGS_H

#include "logic/family.h"

bool find_xy_wing(const CandidateGrid& grid, Step& step);
bool find_xyz_wing(const CandidateGrid& grid, Step& step);
bool find_w_wing(const CandidateGrid& grid, Step& step);
bool find_wxyz_wing(const CandidateGrid& grid, Step& step);

std::string why_xy_wing(const Step& step, const CandidateGrid& before);
std::string why_xyz_wing(const Step& step, const CandidateGrid& before);
std::string why_wxyz_wing(const Step& step, const CandidateGrid& before);
std::string where_wing(const Step& step, const CandidateGrid& before);
std::string why_w_wing(const Step& step, const CandidateGrid& before);
std::string where_w_wing(const Step& step, const CandidateGrid& before);

// A w-wing as the chain it is: (x)one = (y)one - (y)near = (y)far - (y)other
// = (x)other.
ChainPattern w_wing_chain(const WWingPattern& wing);

#endif  // SUDOKU_LOGIC_WINGS_H

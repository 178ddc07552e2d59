// The singles: the last empty cell of a unit (a full house), a digit with
// one place in a unit, a cell with one candidate.
#ifndef SUDOKU_LOGIC_SINGLES_H
#define SUDOKU_LOGIC_SINGLES_H

#include "logic/family.h"

bool find_full_house(const CandidateGrid& grid, Step& step);
bool find_naked_single(const CandidateGrid& grid, Step& step);
bool find_hidden_single(const CandidateGrid& grid, Step& step);

std::string why_full_house(const Step& step, const CandidateGrid& before);
std::string where_full_house(const Step& step, const CandidateGrid& before);
std::string why_naked_single(const Step& step, const CandidateGrid& before);
std::string where_naked_single(const Step& step, const CandidateGrid& before);
std::string why_hidden_single(const Step& step, const CandidateGrid& before);
std::string where_hidden_single(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_SINGLES_H

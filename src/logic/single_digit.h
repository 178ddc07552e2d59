// Single-digit patterns over a digit's pairs (a unit's only two places of
// it): the skyscraper and the two-string kite, two pairs joined at one end;
// the empty rectangle, a box's cross and a pair; and simple colouring, the
// pairs chained into two colours.
#ifndef SUDOKU_LOGIC_SINGLE_DIGIT_H
#define SUDOKU_LOGIC_SINGLE_DIGIT_H

#include "logic/family.h"

// A skyscraper's and a kite's steps are short chains, told as chains are
// (chains.h).
bool find_skyscraper(const CandidateGrid& grid, Step& step);
bool find_two_string_kite(const CandidateGrid& grid, Step& step);
bool find_empty_rectangle(const CandidateGrid& grid, Step& step);
bool find_simple_colouring(const CandidateGrid& grid, Step& step);

std::string why_empty_rectangle(const Step& step, const CandidateGrid& before);
std::string where_empty_rectangle(const Step& step, const CandidateGrid& before);
std::string why_colouring(const Step& step, const CandidateGrid& before);
std::string where_colouring(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_SINGLE_DIGIT_H

// Naked and hidden subsets: pairs, triples and quads of a unit.
#ifndef SUDOKU_LOGIC_SUBSETS_H
#define SUDOKU_LOGIC_SUBSETS_H

#include "logic/family.h"

bool find_naked_pair(const CandidateGrid& grid, Step& step);
bool find_hidden_pair(const CandidateGrid& grid, Step& step);
bool find_naked_triple(const CandidateGrid& grid, Step& step);
bool find_hidden_triple(const CandidateGrid& grid, Step& step);
bool find_naked_quad(const CandidateGrid& grid, Step& step);
bool find_hidden_quad(const CandidateGrid& grid, Step& step);

// Naked and hidden subsets of every size read alike.
std::string why_subset(const Step& step, const CandidateGrid& before);
std::string where_subset(const Step& step, const CandidateGrid& before);

#endif  // SUDOKU_LOGIC_SUBSETS_H

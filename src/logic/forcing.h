// Forcing chains and nets: the last resort of a strong solver, when no
// pattern is left. Suppose a candidate true and follow the singles it forces:
// if the grid breaks (a cell with no candidate, a unit with no place for a
// digit), the candidate is false. Or suppose in turn each candidate of a
// cell, or each place of a digit in a unit (one of them holds): whatever
// every branch makes true is true.
//
// A chain's every implication rests on one before it (a cell's last two
// candidates, a digit's last two places); a net's may rest on several.
#ifndef SUDOKU_LOGIC_FORCING_H
#define SUDOKU_LOGIC_FORCING_H

#include "logic/family.h"

bool find_forcing_chain(const CandidateGrid& grid, Step& step);
bool find_forcing_net(const CandidateGrid& grid, Step& step);

std::string why_forcing(const Step& step, const CandidateGrid& before);
std::string where_forcing(const Step& step, const CandidateGrid& before);

// How many implications the step's branches hold in all, premises included:
// what its score charges for.
int forcing_size(const ForcingPattern& forcing);

#endif  // SUDOKU_LOGIC_FORCING_H

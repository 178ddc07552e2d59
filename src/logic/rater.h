// The rater: solves a puzzle as a person does, with the easiest technique
// that makes progress at each step, and grades it by the hardest technique
// it needed.
#ifndef SUDOKU_LOGIC_RATER_H
#define SUDOKU_LOGIC_RATER_H

#include <string>

#include "grid/units.h"
#include "logic/candidate_grid.h"
#include "logic/step.h"
#include "logic/technique.h"

struct Rating {
  Level level;        // kBeyond when the techniques up to the ceiling got stuck
  Technique hardest;  // the hardest technique used; kNakedSingle when none was
};

// The grade in words: "medium (pointing)", or "beyond" when the techniques
// got stuck, as explain and printed pages say it.
std::string grade_words(const Rating& rating);

// Solves `puzzle` with the techniques of `ceiling` and below, and grades it.
// The puzzle must have exactly one completion. A lower ceiling answers
// sooner whether a puzzle is above it: it then rates kBeyond.
Rating rate(const Grid& puzzle, Level ceiling = kHardestLevel);

// The step that the rater takes next in `grid`: one of the easiest technique
// that makes progress, among those of `ceiling` and below. False when none
// does. Applying the steps one by one (CandidateGrid::apply) is the rater's
// whole solving path, which lets a player be shown, or a test check, each.
bool next_step(const CandidateGrid& grid, Level ceiling, Step& step);

#endif  // SUDOKU_LOGIC_RATER_H

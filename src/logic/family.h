// What each family of techniques gives the ladder (techniques.h): for each
// technique a finder, and its words. A family's header declares both; its
// file holds the finders and, beside them, the words that read what they
// found.
#ifndef SUDOKU_LOGIC_FAMILY_H
#define SUDOKU_LOGIC_FAMILY_H

#include <string>

#include "logic/candidate_grid.h"
#include "logic/step.h"

// Finds one step of its technique in `grid` and writes it to `step`; false,
// with `step` left meaningless, when the technique finds nothing to do.
using StepFinder = bool (*)(const CandidateGrid& grid, Step& step);

// Some words about a step, read from its pattern; `before` is the grid it
// was found in.
using StepWords = std::string (*)(const Step& step, const CandidateGrid& before);

// A technique's words: why its step holds ("7 has one place left in box
// 2"), and where to look for it without giving it away ("box 2").
struct Words {
  StepWords why;
  StepWords where;
};

#endif  // SUDOKU_LOGIC_FAMILY_H

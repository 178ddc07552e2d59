// The solving techniques, one function each, found by technique. Each looks
// at a grid of candidates and finds one step that makes progress, or
// nothing. The functions live by family: singles, intersections, subsets,
// fish, wings, single-digit patterns, uniqueness, chains and almost locked
// sets.
#ifndef SUDOKU_LOGIC_TECHNIQUES_H
#define SUDOKU_LOGIC_TECHNIQUES_H

#include "logic/candidate_grid.h"
#include "logic/step.h"
#include "logic/technique.h"

// Finds one step of its technique in `grid` and writes it to `step`; false,
// with `step` left meaningless, when the technique finds nothing to do.
using StepFinder = bool (*)(const CandidateGrid& grid, Step& step);

// The function that finds steps of `technique`.
StepFinder finder_of(Technique technique);

#endif  // SUDOKU_LOGIC_TECHNIQUES_H

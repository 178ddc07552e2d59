// The solving techniques, one function each. Each looks at a grid of
// candidates and finds one step that makes progress, or nothing.
#ifndef SUDOKU_TECHNIQUES_H
#define SUDOKU_TECHNIQUES_H

#include "candidate_grid.h"
#include "rater.h"

// Finds one step of its technique in `grid` and writes it to `step`; false,
// with `step` left meaningless, when the technique finds nothing to do.
using StepFinder = bool (*)(const CandidateGrid& grid, Step& step);

// The function that finds steps of `technique`.
StepFinder finder_of(Technique technique);

#endif  // SUDOKU_TECHNIQUES_H

// A step drawn as a person would sketch it on the grid: the area the step
// looks at tinted (a single's unit, a fish's base and cover lines, ...), its
// cells shaded, its digits bold within their cells, a chain's links drawn
// between its candidates (strong links solid, weak ones dashed) with its
// nodes ringed by side, the digit it places ringed and the candidates it
// removes struck through. It reads the step's record; it searches nothing.
#ifndef SUDOKU_DRAWING_STEP_DRAWING_H
#define SUDOKU_DRAWING_STEP_DRAWING_H

#include "drawing/drawing.h"
#include "logic/candidate_grid.h"
#include "logic/step.h"

// `step`, found in `before`, over the grid of `before`: the givens of
// `givens` in black, the digits placed since in blue, every empty cell's
// candidates small at their places.
void draw_step(cairo_t* cairo, const Square& at, const CandidateGrid& before, const Grid& givens,
               const Step& step);

#endif  // SUDOKU_DRAWING_STEP_DRAWING_H

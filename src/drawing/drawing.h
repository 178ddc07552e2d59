// Grids drawn with cairo, for pages a person prints and pictures of steps:
// thin lines between cells, thick lines between boxes, givens in a clear
// bold face, text through fontconfig in DejaVu Sans.
#ifndef SUDOKU_DRAWING_DRAWING_H
#define SUDOKU_DRAWING_DRAWING_H

#include <cairo.h>

#include <string>
#include <vector>

#include "grid/units.h"
#include "logic/candidate_grid.h"
#include "logic/step.h"

// A square on the page: its top-left corner and its side, in points.
struct Square {
  double x;
  double y;
  double side;
};

// The grid's lines, and each digit of `grid` centred in its cell: those of
// `bold` (the givens) bold, the others in the regular face.
void draw_grid(cairo_t* cairo, const Square& at, const Grid& grid, const Grid& bold);

// A step as a picture: the digits of `before`, every empty cell's
// candidates small at their places, the step's pattern shaded, the digit it
// places ringed in green, each candidate it removes struck through in red.
void draw_step(cairo_t* cairo, const Square& at, const CandidateGrid& before, const Step& step);

// `text` centred on the point (x, baseline).
void draw_centred_text(cairo_t* cairo, double x, double baseline, const std::string& text,
                       double size, bool bold);

// The lines that `text` breaks into, between words, none wider than `width`
// when drawn at `size` points.
std::vector<std::string> wrap_text(const std::string& text, double width, double size);

// The distance from one line's baseline to the next, at `size` points.
double line_height(double size);

// `text` from (x, top) on, broken between words to lines no wider than
// `width`. Returns the height it took.
double draw_wrapped_text(cairo_t* cairo, double x, double top, double width,
                         const std::string& text, double size);

#endif  // SUDOKU_DRAWING_DRAWING_H

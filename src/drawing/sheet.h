// A sheet of puzzles to print: laid out on pages, each captioned with its
// number, level and hardest technique, and their solutions on pages of
// their own.
#ifndef SUDOKU_DRAWING_SHEET_H
#define SUDOKU_DRAWING_SHEET_H

#include <string>
#include <vector>

#include "grid/units.h"
#include "drawing/pages.h"

struct SheetLayout {
  int per_page = 2;        // puzzles a page: 1, 2, 4 or 6
  PageSize paper = kA4;    // the pages' size
  bool solutions = false;  // whether the completions follow on pages of their own
  std::string title;       // at the top of every page, when not empty
};

// Draws `puzzles` on new pages of `pages` as `layout` says.
void lay_out_sheet(Pages& pages, const std::vector<Grid>& puzzles, const SheetLayout& layout);

#endif  // SUDOKU_DRAWING_SHEET_H

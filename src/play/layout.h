// Where the full-screen game puts things, for a terminal of a given size:
// no terminal in it, so that the tests can ask. Two boards, each framed,
// with lines between the boxes:
//
//   large: a cell is 3 rows of 7 columns, its pencil marks at their places,
//   1 2 3 / 4 5 6 / 7 8 9; the board is 31 rows of 67 columns;
//
//   compact: a cell is 2 rows of 5 columns, marks 1 to 5 on its first row
//   and 6 to 9 on its second, each at a place of its own; the board is 22
//   rows of 49 columns, so that 80x24 holds it and a panel beside it.
//
// The panel (the status, then the message, wrapped) stands right of the
// board where there is room, else under it.
#ifndef SUDOKU_PLAY_LAYOUT_H
#define SUDOKU_PLAY_LAYOUT_H

#include "grid/units.h"

// A place on the screen, from the top-left corner, counted from 0.
struct ScreenSpot {
  int row;
  int column;
};

struct Layout {
  bool fits = false;      // false: the terminal is too small to play in
  bool large = false;     // the large board, else the compact one
  int cell_rows = 0;      // rows of a cell
  int cell_columns = 0;   // columns of a cell
  int top = 0;            // the board's frame: its first row
  int left = 0;           // and its first column
  int board_rows = 0;     // rows the board takes, frame included
  int board_columns = 0;  // columns the board takes, frame included
  ScreenSpot panel{};     // the panel's top-left corner
  int panel_rows = 0;
  int panel_columns = 0;

  // The top-left corner of a cell's block.
  [[nodiscard]] ScreenSpot cell_spot(int cell) const;
  // Where a cell's digit stands.
  [[nodiscard]] ScreenSpot digit_spot(int cell) const;
  // Where pencil mark `digit` of a cell stands.
  [[nodiscard]] ScreenSpot mark_spot(int cell, int digit) const;
  // The row of the line above box row `band` (0 to 3: the frame's top, the
  // two lines between boxes, the frame's bottom); the same for columns.
  [[nodiscard]] int line_row(int band) const;
  [[nodiscard]] int line_column(int stack) const;
};

// The smallest terminal the game plays in: the compact board with the
// panel beside it.
constexpr int kMinRows = 22;
constexpr int kMinColumns = 75;

// The layout for a terminal of `rows` by `columns`.
Layout layout_for(int rows, int columns);

#endif  // SUDOKU_PLAY_LAYOUT_H

// Where the full-screen game puts things, for a terminal of a given size:
// no terminal in it, so that the tests can ask. Two boards, each framed,
// with lines between the boxes; in both, a cell's marks read 1 to 5 along
// its top row and 6 to 9 along its bottom one, around the digit's spot,
// which no mark ever takes, and a blank column keeps each cell apart from
// the next:
//
//   compact: a cell is 2 rows of 6 columns;   large: 3 rows of 7 columns;
//   the board is 22 rows of 58 columns,       the board is 31 rows of 67
//   so that 80x24 holds it and a panel        columns
//   beside it
//
//     12345.                                    .12345.
//     67D89.                                    ...D...
//                                               .67.89.
//
// The panel stands right of the board where there is room, else under it:
// the status, the digits still to place (a click on one enters it), then
// the message, wrapped. Board and panel stand together in the middle of
// the terminal.
#ifndef SUDOKU_PLAY_LAYOUT_H
#define SUDOKU_PLAY_LAYOUT_H

#include <optional>

#include "grid/units.h"

// A place on the screen, from the top-left corner, counted from 0.
struct ScreenSpot {
  int row;
  int column;

  friend bool operator==(const ScreenSpot& one, const ScreenSpot& other) {
    return one.row == other.row && one.column == other.column;
  }
};

// The status beside the board takes a line each: the level, the clock, the
// empty cells, pencil mode (when on), the way to the keys.
constexpr int kStatusLines = 5;

struct Layout {
  bool fits = false;      // false: the terminal is too small to play in
  bool large = false;     // the large board, else the compact one
  bool beside = false;    // the panel right of the board, else under it
  int cell_rows = 0;      // rows of a cell
  int cell_columns = 0;   // columns of a cell
  int mark_column = 0;    // the column of marks 1 and 6 within a cell
  int top = 0;            // the board's frame: its first row
  int left = 0;           // and its first column
  int board_rows = 0;     // rows the board takes, frame included
  int board_columns = 0;  // columns the board takes, frame included
  ScreenSpot panel{};     // the panel's top-left corner
  int panel_rows = 0;     // from its corner to the terminal's last row
  int panel_columns = 0;
  ScreenSpot pad{};      // the digits still to place: the first one's spot
  int message_row = 0;   // the message's first row, in the panel's column
  int message_rows = 0;  // how many rows it may take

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

  // Where `digit` stands in the panel's row of digits to place, and where
  // the count of it still to place stands.
  [[nodiscard]] ScreenSpot pad_spot(int digit) const;
  [[nodiscard]] ScreenSpot count_spot(int digit) const;

  // What a click at `spot` lands on: a cell (its whole block), or a digit
  // of the panel's row (the digit or its count); none on a line or a blank.
  [[nodiscard]] std::optional<int> cell_at(ScreenSpot spot) const;
  [[nodiscard]] std::optional<int> digit_at(ScreenSpot spot) const;
};

// The smallest terminal the game plays in: the compact board with the
// panel beside it.
constexpr int kMinRows = 22;
constexpr int kMinColumns = 80;

// The layout for a terminal of `rows` by `columns`.
Layout layout_for(int rows, int columns);

#endif  // SUDOKU_PLAY_LAYOUT_H

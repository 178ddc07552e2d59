// Where the full-screen game puts things.
#include "play/layout.h"

namespace {

// A board's cells and what must stand beside or under it.
struct Board {
  int cell_rows;
  int cell_columns;
  [[nodiscard]] constexpr int rows() const { return kSize * cell_rows + kLines; }
  [[nodiscard]] constexpr int columns() const { return kSize * cell_columns + kLines; }
  static constexpr int kLines = kBoxSize + 1;  // the frame, and between boxes
};

constexpr Board kLarge{3, 7};
constexpr Board kCompact{2, 5};

// The panel's least room: beside the board, a column of this width; under
// it, this many rows.
constexpr int kPanelGap = 2;
constexpr int kLeastPanelColumns = 24;
constexpr int kLeastPanelRows = 3;

static_assert(kMinRows == kCompact.rows(), "the shortest terminal holds the compact board");
static_assert(kMinColumns == kCompact.columns() + kPanelGap + kLeastPanelColumns,
              "the narrowest terminal holds the compact board and the panel beside it");

// The layout of `board` in a terminal of `rows` by `columns`, the panel
// beside the board or under it; one that does not fit when neither has room.
Layout place(const Board& board, bool large, int rows, int columns) {
  Layout layout;
  layout.large = large;
  layout.cell_rows = board.cell_rows;
  layout.cell_columns = board.cell_columns;
  layout.board_rows = board.rows();
  layout.board_columns = board.columns();
  if (rows >= board.rows() && columns >= board.columns() + kPanelGap + kLeastPanelColumns) {
    layout.fits = true;
    layout.panel = {0, board.columns() + kPanelGap};
    layout.panel_rows = rows;
    layout.panel_columns = columns - layout.panel.column;
  } else if (rows >= board.rows() + kLeastPanelRows && columns >= board.columns()) {
    layout.fits = true;
    layout.left = (columns - board.columns()) / 2;
    layout.panel = {board.rows(), 0};
    layout.panel_rows = rows - board.rows();
    layout.panel_columns = columns;
  }
  return layout;
}

}  // namespace

Layout layout_for(int rows, int columns) {
  const Layout large = place(kLarge, true, rows, columns);
  return large.fits ? large : place(kCompact, false, rows, columns);
}

int Layout::line_row(int band) const { return top + band * (kBoxSize * cell_rows + 1); }

int Layout::line_column(int stack) const { return left + stack * (kBoxSize * cell_columns + 1); }

ScreenSpot Layout::cell_spot(int cell) const {
  const int row = row_of_cell(cell);
  const int column = column_of_cell(cell);
  return {line_row(row / kBoxSize) + 1 + row % kBoxSize * cell_rows,
          line_column(column / kBoxSize) + 1 + column % kBoxSize * cell_columns};
}

ScreenSpot Layout::digit_spot(int cell) const {
  const ScreenSpot spot = cell_spot(cell);
  return {spot.row + (cell_rows - 1) / 2, spot.column + cell_columns / 2};
}

ScreenSpot Layout::mark_spot(int cell, int digit) const {
  const ScreenSpot spot = cell_spot(cell);
  const int index = digit - 1;
  if (large) return {spot.row + index / kBoxSize, spot.column + 1 + 2 * (index % kBoxSize)};
  constexpr int kFirstRowMarks = 5;
  return {spot.row + index / kFirstRowMarks, spot.column + index % kFirstRowMarks};
}

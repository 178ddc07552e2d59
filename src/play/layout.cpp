// Where the full-screen game puts things.
#include "play/layout.h"

#include <algorithm>

namespace {

// A board's cells and what must stand beside or under it.
struct Board {
  int cell_rows;
  int cell_columns;
  int mark_column;  // marks 1 and 6 within a cell; the last column stays blank
  [[nodiscard]] constexpr int rows() const { return kSize * cell_rows + kLines; }
  [[nodiscard]] constexpr int columns() const { return kSize * cell_columns + kLines; }
  static constexpr int kLines = kBoxSize + 1;  // the frame, and between boxes
};

constexpr Board kLarge{3, 7, 1};
constexpr Board kCompact{2, 6, 0};

// Marks 1 to 5 take a cell's top row; 6 and 7 stand left of the digit's
// spot on its bottom row, 8 and 9 right of it.
constexpr int kTopRowMarks = 5;
constexpr int kMarksLeftOfDigit = 2;

// The panel's least room: beside the board, a column this wide; under it,
// the status, the digits to place and two lines of message (one to read,
// one to say there is more). Beside, wider than kWidestPanel the message's
// lines grow too long to read; under, the board and kRoomyPanelRows are
// centred together.
constexpr int kPanelGap = 2;
constexpr int kLeastPanelColumns = 20;
constexpr int kWidestPanel = 40;
constexpr int kLeastPanelRows = 4;
constexpr int kRoomyPanelRows = 8;

// The digits to place: beside the board, each over its count, a blank
// column between; under it, on one row, "1:4" five columns apart.
constexpr int kPadRowsBeside = 2;
constexpr int kPadStepBeside = 2;
constexpr int kPadStepUnder = 5;
constexpr int kCountOffsetUnder = 2;

static_assert(kMinRows == kCompact.rows(), "the shortest terminal holds the compact board");
static_assert(kMinColumns == kCompact.columns() + kPanelGap + kLeastPanelColumns,
              "the narrowest terminal holds the compact board and the panel beside it");
static_assert((kSize - 1) * kPadStepBeside < kLeastPanelColumns,
              "the digits to place fit the narrowest panel");
static_assert((kSize - 1) * kPadStepUnder + kCountOffsetUnder < kCompact.columns(),
              "the digits to place fit under the compact board");
static_assert(kStatusLines + 1 + kPadRowsBeside + 1 + 2 <= kMinRows,
              "beside the board, the status, the digits and two lines of message fit");

// The layout of `board` in a terminal of `rows` by `columns`, the panel
// beside the board or under it, the two centred together; one that does
// not fit when neither has room.
Layout place(const Board& board, bool large, int rows, int columns) {
  Layout layout;
  layout.large = large;
  layout.cell_rows = board.cell_rows;
  layout.cell_columns = board.cell_columns;
  layout.mark_column = board.mark_column;
  layout.board_rows = board.rows();
  layout.board_columns = board.columns();
  const int room_beside = columns - board.columns() - kPanelGap;
  if (rows >= board.rows() && room_beside >= kLeastPanelColumns) {
    layout.fits = true;
    layout.beside = true;
    layout.panel_columns = std::min(room_beside, kWidestPanel);
    layout.top = (rows - board.rows()) / 2;
    layout.left = (columns - board.columns() - kPanelGap - layout.panel_columns) / 2;
    layout.panel = {layout.top, layout.left + board.columns() + kPanelGap};
    layout.pad = {layout.panel.row + kStatusLines + 1, layout.panel.column};
    layout.message_row = layout.pad.row + kPadRowsBeside + 1;
  } else if (rows >= board.rows() + kLeastPanelRows && columns >= board.columns()) {
    layout.fits = true;
    const int panel_rows = std::min(rows - board.rows(), kRoomyPanelRows);
    layout.top = (rows - board.rows() - panel_rows) / 2;
    layout.left = (columns - board.columns()) / 2;
    layout.panel = {layout.top + board.rows(), layout.left};
    layout.panel_columns = board.columns();
    layout.pad = {layout.panel.row + 1, layout.panel.column};
    layout.message_row = layout.pad.row + 1;
  } else {
    return layout;
  }
  layout.panel_rows = rows - layout.panel.row;
  layout.message_rows = rows - layout.message_row;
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
  return {spot.row + cell_rows / 2, spot.column + mark_column + kMarksLeftOfDigit};
}

ScreenSpot Layout::mark_spot(int cell, int digit) const {
  const ScreenSpot spot = cell_spot(cell);
  const int index = digit - 1;
  if (index < kTopRowMarks) return {spot.row, spot.column + mark_column + index};
  const int on_bottom_row = index - kTopRowMarks;
  // The digit's spot is skipped.
  const int column = on_bottom_row < kMarksLeftOfDigit ? on_bottom_row : on_bottom_row + 1;
  return {spot.row + cell_rows - 1, spot.column + mark_column + column};
}

ScreenSpot Layout::pad_spot(int digit) const {
  const int step = beside ? kPadStepBeside : kPadStepUnder;
  return {pad.row, pad.column + (digit - 1) * step};
}

ScreenSpot Layout::count_spot(int digit) const {
  const ScreenSpot spot = pad_spot(digit);
  return beside ? ScreenSpot{spot.row + 1, spot.column}
                : ScreenSpot{spot.row, spot.column + kCountOffsetUnder};
}

std::optional<int> Layout::cell_at(ScreenSpot spot) const {
  if (!fits) return std::nullopt;
  for (int cell = 0; cell < kCells; ++cell) {
    const ScreenSpot corner = cell_spot(cell);
    if (spot.row >= corner.row && spot.row < corner.row + cell_rows &&
        spot.column >= corner.column && spot.column < corner.column + cell_columns) {
      return cell;
    }
  }
  return std::nullopt;
}

std::optional<int> Layout::digit_at(ScreenSpot spot) const {
  if (!fits) return std::nullopt;
  for (int digit = 1; digit <= kSize; ++digit) {
    // The digit and its count, and what stands between them.
    const ScreenSpot from = pad_spot(digit);
    const ScreenSpot to = count_spot(digit);
    if (spot.row >= from.row && spot.row <= to.row && spot.column >= from.column &&
        spot.column <= to.column) {
      return digit;
    }
  }
  return std::nullopt;
}

#include "play/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

namespace {

// A terminal's size.
struct Terminal {
  int rows;
  int columns;
};

void PrintTo(const Terminal& terminal, std::ostream* out) {
  *out << terminal.columns << "x" << terminal.rows;
}

class LayoutOf : public testing::TestWithParam<Terminal> {};

Layout layout_of(const Terminal& terminal) { return layout_for(terminal.rows, terminal.columns); }

// The smallest terminal, the usual one, the compact board over its panel,
// the sizes where the board grows (beside its panel, then over it), and a
// wide one.
INSTANTIATE_TEST_SUITE_P(Terminals, LayoutOf,
                         testing::Values(Terminal{kMinRows, kMinColumns}, Terminal{24, 80},
                                         Terminal{30, 62}, Terminal{31, 89}, Terminal{35, 80},
                                         Terminal{60, 200}));

// A mark never stands where a digit does, nor on another mark; and the
// marks of cells side by side never touch, so that a row of them does not
// read as one number.
// The spots of a cell's digit and marks, each in the cell and none twice.
void expect_spots_of_their_own(const Layout& layout, int cell) {
  const ScreenSpot digit = layout.digit_spot(cell);
  EXPECT_EQ(layout.cell_at(digit), cell);
  std::set<std::pair<int, int>> taken = {{digit.row, digit.column}};
  for (int mark = 1; mark <= kSize; ++mark) {
    const ScreenSpot spot = layout.mark_spot(cell, mark);
    EXPECT_EQ(layout.cell_at(spot), cell) << "mark " << mark;
    EXPECT_TRUE(taken.insert({spot.row, spot.column}).second)
        << "cell " << cell << " mark " << mark;
  }
}

// The columns a cell's digit and marks span: the first and the last.
std::pair<int, int> columns_taken(const Layout& layout, int cell) {
  std::pair<int, int> span{layout.digit_spot(cell).column, layout.digit_spot(cell).column};
  for (int mark = 1; mark <= kSize; ++mark) {
    span.first = std::min(span.first, layout.mark_spot(cell, mark).column);
    span.second = std::max(span.second, layout.mark_spot(cell, mark).column);
  }
  return span;
}

TEST_P(LayoutOf, KeepsMarksApartAndOffTheDigitsSpot) {
  const Layout layout = layout_of(GetParam());
  for (int cell = 0; cell < kCells; ++cell) {
    expect_spots_of_their_own(layout, cell);
    if (column_of_cell(cell) == kSize - 1) continue;
    EXPECT_GT(columns_taken(layout, cell + 1).first - columns_taken(layout, cell).second, 1)
        << "cells " << cell << " and " << cell + 1;
  }
}

// The board and the panel stand together in the middle: as much room left
// as right, above as below, give or take a column or a row.
TEST_P(LayoutOf, CentresTheBoardAndThePanel) {
  const Layout layout = layout_of(GetParam());
  const int right = layout.beside ? layout.panel.column + layout.panel_columns
                                  : layout.left + layout.board_columns;
  EXPECT_LE(std::abs(layout.left - (GetParam().columns - right)), 1);
  if (layout.beside) {
    EXPECT_LE(std::abs(layout.top - (GetParam().rows - layout.top - layout.board_rows)), 1);
  }
  EXPECT_GE(layout.message_rows, 2);
  EXPECT_EQ(layout.message_row + layout.message_rows, GetParam().rows);
}

// A click anywhere in a cell's block lands on that cell, and one on the
// lines between boxes on none; one on a digit to place, or its count,
// lands on that digit, and one beside them on none.
// Every spot of a cell's block lands on the cell, and on no digit.
void expect_block_lands_on(const Layout& layout, int cell) {
  const ScreenSpot corner = layout.cell_spot(cell);
  for (int spot = 0; spot < layout.cell_rows * layout.cell_columns; ++spot) {
    const ScreenSpot at{corner.row + spot / layout.cell_columns,
                        corner.column + spot % layout.cell_columns};
    EXPECT_EQ(layout.cell_at(at), cell) << "spot " << spot;
    EXPECT_EQ(layout.digit_at(at), std::nullopt);
  }
}

TEST_P(LayoutOf, MapsAClickToItsCell) {
  const Layout layout = layout_of(GetParam());
  for (int cell = 0; cell < kCells; ++cell) expect_block_lands_on(layout, cell);
  for (int band = 0; band <= kBoxSize; ++band) {
    EXPECT_EQ(layout.cell_at({layout.line_row(band), layout.left + 1}), std::nullopt);
    EXPECT_EQ(layout.cell_at({layout.top + 1, layout.line_column(band)}), std::nullopt);
  }
}

// A digit to place and its count land on the digit, in the panel.
void expect_lands_on(const Layout& layout, int digit) {
  EXPECT_EQ(layout.digit_at(layout.pad_spot(digit)), digit);
  EXPECT_EQ(layout.digit_at(layout.count_spot(digit)), digit);
  EXPECT_EQ(layout.cell_at(layout.pad_spot(digit)), std::nullopt);
  EXPECT_LT(layout.count_spot(digit).column, layout.panel.column + layout.panel_columns);
}

TEST_P(LayoutOf, MapsAClickToItsDigit) {
  const Layout layout = layout_of(GetParam());
  for (int digit = 1; digit <= kSize; ++digit) expect_lands_on(layout, digit);
  EXPECT_EQ(layout.digit_at({layout.pad.row, layout.pad_spot(1).column - 1}), std::nullopt);
  EXPECT_EQ(layout.digit_at({layout.message_row, layout.pad.column}), std::nullopt);
}

// One row or one column fewer than a board needs, and it does not grow.
TEST(Layout, GrowsTheBoardOnlyWhereItFits) {
  struct Case {
    int rows;
    int columns;
    bool fits;
    bool large;
  };
  for (const Case& size :
       {Case{kMinRows - 1, 200, false, false}, Case{kMinRows, kMinColumns - 1, false, false},
        Case{30, 200, true, false}, Case{34, 88, true, false}, Case{34, 66, true, false},
        Case{25, 79, false, false}}) {
    const Layout layout = layout_for(size.rows, size.columns);
    EXPECT_EQ(layout.fits, size.fits) << size.columns << "x" << size.rows;
    EXPECT_EQ(layout.large, size.large) << size.columns << "x" << size.rows;
    EXPECT_EQ(layout.cell_at({layout.top + 1, layout.left + 1}),
              size.fits ? std::optional<int>(0) : std::nullopt);
  }
}

}  // namespace

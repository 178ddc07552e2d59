#include "solver/later_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A board with its last row given but for two cells, (8, 7) and (8, 8),
// which must take the 8 and the 9 between them; every empty cell is filled
// in reading order.
class LaterRowsTest : public ::testing::Test {
 protected:
  LaterRowsTest() {
    const std::string last_row = "1234567..";
    for (int column = 0; column < kSize; ++column) {
      if (last_row[column] != '.') {
        units_.add(cell_at(kSize - 1, column), digit_set(last_row[column] - '0'));
      }
    }
    for (int cell = 0; cell < kCells; ++cell) {
      if (cell < (kSize - 1) * kSize || last_row[column_of_cell(cell)] == '.') {
        depth_of_[cell] = count_;
        cells_[count_++] = cell;
      }
    }
  }

  // Everything fills up but the last row, when `last_row_fills` is false.
  [[nodiscard]] LaterRows later_rows(bool last_row_fills = true) const {
    UnitSet filling = kAllUnits;
    if (!last_row_fills) filling &= ~(UnitSet{1} << (kRowUnits + kSize - 1));
    return {units_, filling, cells_, count_};
  }

  [[nodiscard]] int depth(int row, int column) const { return depth_of_[cell_at(row, column)]; }

  UnitDigits units_;
  std::array<int, kCells> cells_{};
  std::array<int, kCells> depth_of_{};
  int count_ = 0;
};

TEST_F(LaterRowsTest, RefusesADigitThatLeavesALaterRowNoCellForIt) {
  struct Case {
    int row;
    int column;
    int digit;
    bool placed;
  };
  const Case cases[] = {
      {0, 0, 9, true},   // column 0 of the last row is given
      {0, 7, 9, true},   // the 9 still has (8, 8)
      {3, 8, 8, true},   // the 8 still has (8, 7)
      {7, 0, 9, true},   // a box whose last-row cells are given
      {6, 7, 5, true},   // the last row has its 5
      {8, 7, 9, true},   // a digit in the last row itself
      {6, 6, 9, false},  // its box holds both cells the 9 has
      {7, 8, 8, false},  // so does this one's, for the 8
  };
  for (const Case& c : cases) {
    LaterRows rows = later_rows();
    EXPECT_EQ(rows.place(depth(c.row, c.column), digit_set(c.digit)), c.placed)
        << c.digit << " at (" << c.row << ", " << c.column << ")";
  }
}

TEST_F(LaterRowsTest, RefusesOnceEveryCellOfTheDigitIsTakenAndNotAfterTakingBack) {
  LaterRows rows = later_rows();
  ASSERT_TRUE(rows.place(depth(0, 7), digit_set(9)));
  EXPECT_FALSE(rows.place(depth(3, 8), digit_set(9)));
  rows.take_back(depth(0, 7), digit_set(9));
  EXPECT_TRUE(rows.place(depth(3, 8), digit_set(9)));
}

TEST_F(LaterRowsTest, ARowThatDoesNotFillUpNeedNotTakeItsDigits) {
  LaterRows rows = later_rows(/*last_row_fills=*/false);
  ASSERT_TRUE(rows.place(depth(0, 7), digit_set(9)));
  EXPECT_TRUE(rows.place(depth(3, 8), digit_set(9)));
}

}  // namespace

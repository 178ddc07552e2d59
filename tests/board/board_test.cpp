/*
 * Checks the exact text print_board writes, the copy it makes when given a second board, and what
 * reset_game leaves in sudoku, temp, ar and check.
 */
#include <climits>
#include <string>
#include <tuple>

#include "support/game_console.h"

namespace {

using BoardTest = GameConsoleTest;

TEST_F(BoardTest, PrintsEachCellWithABarAndEachRowWithAnEmptyLine) {
  Board board{};
  board[0][0] = 5;
  board[0][1] = 3;
  board[0][4] = 7;
  board[1][8] = -38;
  // INT_MIN takes 11 characters, so a number cut or padded to a fixed width would show.
  board[8][0] = INT_MIN;
  print_board(board);

  const std::string zeros = "0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | \n\n";
  std::string expected = "5 | 3 | 0 | 0 | 7 | 0 | 0 | 0 | 0 | \n\n";
  expected += "0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | -38 | \n\n";
  for (int row = 2; row < 8; ++row) expected += zeros;
  expected += "-2147483648 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | \n\n";
  EXPECT_EQ(printed(), expected);
}

TEST_F(BoardTest, CopiesTheBoardItPrintsOnlyWhenAskedTo) {
  Board board{};
  board[4][7] = 6;
  Board copy{};
  copy[0][0] = 9;

  print_board(board);
  EXPECT_EQ(copy[0][0], 9);

  print_board(board, &copy);
  EXPECT_EQ(board_text(copy), board_text(board));
}

TEST_F(BoardTest, ResetGivesEmptyBoardsAndNoEntry) {
  // The three boards and check are first made wrong, so one that the reset skipped would be seen.
  sudoku[0][0] = temp[8][8] = ar[4][4] = 1;
  check = 0;
  reset_game();
  const std::string empty(kCells, '.');
  EXPECT_EQ(board_text(sudoku), empty);
  EXPECT_EQ(board_text(temp), empty);
  EXPECT_EQ(board_text(ar), empty);
  EXPECT_EQ(check, 1);
}

}  // namespace

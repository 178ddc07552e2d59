/*
 * Checks the two ways a board is printed, print_board for a whole board and BoardText for a text
 * updated cell by cell, and then what reset_game leaves behind.
 */
#include <climits>
#include <string>
#include <tuple>

#include "game_console.h"

namespace {

using BoardTest = GameConsoleTest;

TEST_F(BoardTest, PrintsEachCellWithABarAndEachRowWithAnEmptyLine) {
  Board board{};
  board[0][0] = 5;
  board[0][1] = 3;
  board[0][4] = 7;
  board[1][8] = -38;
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

TEST_F(BoardTest, KeptTextFollowsEachChangeOfItsBoard) {
  // Builds the expected text from the whole board each time, so it cannot share a mistake with an
  // update of one cell.
  const auto printed_afresh = [](const Board& board) {
    std::string text = "HEAD\n";
    for (const auto& row : board) {
      for (const int cell : row) text += std::to_string(cell) + " | ";
      text += "\n\n";
    }
    return text;
  };
  Board board{};
  BoardText text("HEAD\n", board);
  std::string expected;
  // One cell changes before each print: to a digit, wider, and back.
  for (const auto& [row, col, value] :
       {std::tuple{0, 0, 5}, {8, 8, 9}, {4, 4, 10}, {4, 5, -7}, {4, 4, 3}, {8, 8, INT_MAX}}) {
    // The board changes first, as update is told only the position and not the value. Cell (4, 4)
    // goes from 0 to 10 and back to 3, and (4, 5) is set while its neighbour is a character wider,
    // so its place in the text has moved.
    board[row][col] = value;
    text.update(row, col);
    text.print();
    expected += printed_afresh(board);
  }
  EXPECT_EQ(printed(), expected);
}

TEST_F(BoardTest, ResetGivesEmptyBoardsAndNoEntry) {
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

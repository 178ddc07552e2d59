#include "solver/board_text.h"

#include <climits>
#include <string>
#include <tuple>

#include "support/game_console.h"

namespace {

using BoardTextTest = GameConsoleTest;

TEST_F(BoardTextTest, KeptTextFollowsEachChangeOfItsBoard) {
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
    board[row][col] = value;
    text.update(row, col);
    text.print();
    expected += printed_afresh(board);
  }
  EXPECT_EQ(printed(), expected);
}

}  // namespace

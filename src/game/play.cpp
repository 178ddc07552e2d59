// Play: the player's menu for filling cells, and the verdict on the board the
// player leaves.
#include "game/play.h"

#include <algorithm>
#include <iostream>

#include "board/board.h"
#include "board/sudoku.h"
#include "game/console.h"

namespace {

constexpr int kMenuEnter = 1;
constexpr int kMenuSolve = 2;

bool is_on_board(int row_number, int column_number) {
  return row_number >= 1 && row_number <= kSize && column_number >= 1 && column_number <= kSize;
}

}  // namespace

void user_Solve_Sudoku() {
  for (;;) {
    std::cout << "Press 1 to enter a value in the unsolved sudoku \n"
                 "Press 2 to get the solution of the sudoku\n";
    const auto choice = read_number();
    if (!choice || *choice == kMenuSolve) return;
    if (*choice != kMenuEnter) continue;

    std::cout << "Enter row number and column number at which you wish to make an entry\n";
    const auto row_number = read_number();
    if (!row_number) return;
    const auto column_number = read_number();
    if (!column_number) return;
    // Only the empty cells of the puzzle are the player's; a number off the
    // board names no cell at all.
    if (!is_on_board(*row_number, *column_number) ||
        sudoku[*row_number - 1][*column_number - 1] != kEmpty) {
      std::cout << "Cannot alter the entry at " << *row_number << *column_number << std::endl;
      continue;
    }

    std::cout << "Enter element to enter\n";
    const auto value = read_number();
    if (!value) return;
    temp[*row_number - 1][*column_number - 1] = *value;
    print_board(temp);
    check = 0;
  }
}

bool is_completion(const Board& board) {
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      if (sudoku[row][col] != kEmpty) {
        if (board[row][col] != sudoku[row][col]) return false;
        continue;
      }
      const int digit = board[row][col];
      if (!is_digit(digit)) return false;
      // The cell's own digit is the one place it may stand in each unit.
      for (const Unit& unit :
           {row_of(board, row), column_of(board, col), box_of(board, row, col)}) {
        if (std::count(unit.begin(), unit.end(), digit) != 1) return false;
      }
    }
  }
  return true;
}

void give_verdict() {
  if (is_completion(temp)) {
    std::cout << "CONGRATULATIONS!!!!! :) :) YOUR SOLUTION IS CORRECT!!\n\n\n";
  } else {
    std::cout << "SORRY!!! YOUR SOLUTION IS INCORRECT!!!!!!!!!!! \n";
  }
}

/*
 * Searches depth first over the shared `sudoku`, with solvesudoku and navigate calling each other
 * to step from cell to cell. The checks read that same board, so a trial digit is written before
 * moving on. Returning after a completion resumes the search for the next one.
 */
#include "support/plain_search.h"

#include <iostream>

#include "board/sudoku.h"

namespace plain {
namespace {

int checkrow(int row, int value) {
  for (int col = 0; col < 9; ++col) {
    if (sudoku[row][col] == value) return 0;
  }
  return 1;
}

int checkcolumn(int col, int value) {
  for (const auto& row : sudoku) {
    if (row[col] == value) return 0;
  }
  return 1;
}

int checkgrid(int row, int col, int value) {
  // Integer division drops to the box's first row: 7 / 3 * 3 is 6.
  const int top = row / 3 * 3;
  const int left = col / 3 * 3;
  for (int r = top; r < top + 3; ++r) {
    for (int c = left; c < left + 3; ++c) {
      if (sudoku[r][c] == value) return 0;
    }
  }
  return 1;
}

void display() {
  std::cout << "\nTHE SOLVED SUDOKU \n\n";
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      std::cout << sudoku[row][col] << " | ";
      ar[row][col] = sudoku[row][col];
    }
    std::cout << "\n\n";
  }
}

void navigate(int row, int col) {
  if (col > 7) {
    solvesudoku(row + 1, 0);
  } else {
    solvesudoku(row, col + 1);
  }
}

}  // namespace

void solvesudoku(int row, int col) {
  if (row > 8) {
    display();
    return;
  }
  if (sudoku[row][col] != 0) {
    navigate(row, col);
    return;
  }
  for (int value = 1; value <= 9; ++value) {
    if (checkrow(row, value) == 1 && checkcolumn(col, value) == 1 &&
        checkgrid(row, col, value) == 1) {
      sudoku[row][col] = value;
      navigate(row, col);
    }
  }
  // Otherwise the leftover digit would pass for a given and block valid digits in earlier cells'
  // next tries.
  sudoku[row][col] = 0;
}

}  // namespace plain

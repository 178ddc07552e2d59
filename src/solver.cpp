// The solver: plain backtracking over the cells in row-major order, values
// ascending, printing every completion it reaches.
#include <iostream>

#include "sudoku.h"

int checkrow(int row, int value) {
  for (int col = 0; col < kSize; ++col) {
    if (sudoku[row][col] == value) return 0;
  }
  return 1;
}

int checkcolumn(int col, int value) {
  for (int row = 0; row < kSize; ++row) {
    if (sudoku[row][col] == value) return 0;
  }
  return 1;
}

int checkgrid(int row, int col, int value) {
  for (int r = box_start(row); r < box_start(row) + kBoxSize; ++r) {
    for (int c = box_start(col); c < box_start(col) + kBoxSize; ++c) {
      if (sudoku[r][c] == value) return 0;
    }
  }
  return 1;
}

void display() {
  std::cout << "\nTHE SOLVED SUDOKU \n\n";
  print_board(sudoku, &ar);
}

void navigate(int row, int col) {
  if (col >= kSize - 1) {
    solvesudoku(row + 1, 0);
  } else {
    solvesudoku(row, col + 1);
  }
}

void solvesudoku(int row, int col) {
  if (row >= kSize) {
    display();
    return;
  }
  // A given is any non-zero value; it is never tested and never changed.
  if (sudoku[row][col] != kEmpty) {
    navigate(row, col);
    return;
  }
  for (int value = 1; value <= kSize; ++value) {
    // The cell still holds the value tried before, which never equals
    // `value`, so the tests can see it without harm.
    if (checkrow(row, value) == 1 && checkcolumn(col, value) == 1 &&
        checkgrid(row, col, value) == 1) {
      sudoku[row][col] = value;
      navigate(row, col);
    }
  }
  sudoku[row][col] = kEmpty;
}

// The plain backtracking search, kept beside the game's solver as the
// reference it must match byte for byte: every empty cell in row-major order
// tries 1 to 9, each test scans the whole row, column and box, and each
// completion is printed cell by cell through the stream.
#ifndef SUDOKU_TESTS_PLAIN_SEARCH_H
#define SUDOKU_TESTS_PLAIN_SEARCH_H

namespace plain {

// Prints every completion of `sudoku` from cell (row, col) on, copying each
// into `ar`, and leaves `sudoku` as it found it.
void solvesudoku(int row, int col);

}  // namespace plain

#endif  // SUDOKU_TESTS_PLAIN_SEARCH_H

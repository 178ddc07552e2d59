// The game's one shared header: the four globals that hold a game, and the
// functions that the game's description names. These names are fixed by
// that description (sudoku, temp, ar, check, solvesudoku, user_Solve_Sudoku,
// ...): keep them as they are, odd spellings included, and declare nothing
// else here. Each unit's other shared functions have a header of their own
// beside this one.
//
// A board is indexed [row][column], both counted from 0, row 0 at the top.
// A cell holds 0 when it is empty and 1 to 9 for a digit; any other value is
// a filled cell that equals no digit, stored and printed as it is.
#ifndef SUDOKU_BOARD_SUDOKU_H
#define SUDOKU_BOARD_SUDOKU_H

#include "grid/units.h"

using Board = int[kSize][kSize];

extern Board sudoku;  // the puzzle; the solver fills its empty cells only while it searches
extern Board temp;    // the player's board: the puzzle plus the player's entries
extern Board ar;      // the last completion that the solver printed; all 0 if none
extern int check;     // 1 until the player stores a value, then 0 for good

// --- Puzzle input (puzzle_input.cpp) -----------------------------------------

// Whether the digits 1 to 9 each occur at most once in a row, a column, or the
// box that holds (row, col) of `sudoku`: 1 if so, else 0.
int check_sudoku_row(int row);
int check_sudoku_column(int col);
int check_sudoku_grid(int row, int col);

// --- Solver (solver/solver.cpp) ----------------------------------------------

// 1 if `value` is nowhere in the row, column, or box of (row, col) of
// `sudoku`, else 0.
int checkrow(int row, int value);
int checkcolumn(int col, int value);
int checkgrid(int row, int col, int value);

// Prints every completion of `sudoku` from cell (row, col) on, in row-major
// order of cells and ascending order of values, each under its own header,
// and leaves the last one in `ar` and `sudoku` as it found it. When the
// output stops the search by throwing, `ar` holds the completion it was
// printing.
void solvesudoku(int row, int col);

// Goes on to the cell after (row, col) in row-major order.
void navigate(int row, int col);

// Prints `sudoku` as a completion and copies it into `ar`.
void display();

// --- Play (play.cpp) ---------------------------------------------------------

// The player's menu: stores values in the empty cells of `temp` until the
// player asks for the solution or standard input ends.
void user_Solve_Sudoku();

#endif  // SUDOKU_BOARD_SUDOKU_H

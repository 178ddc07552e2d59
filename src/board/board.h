// The one format in which the game prints a board, and the board helpers
// that the game's units share.
#ifndef SUDOKU_BOARD_BOARD_H
#define SUDOKU_BOARD_BOARD_H

#include <array>
#include <cstddef>
#include <string_view>

#include "board/sudoku.h"

using Unit = std::array<int, kSize>;  // the cells of one row, column or box

// What follows each cell and each row of a printed board.
constexpr std::string_view kCellEnd = " | ";
constexpr std::string_view kRowEnd = "\n\n";

// The longest text that a board prints as: every cell as wide as an int gets.
constexpr std::size_t kMaxCellChars = 11;  // "-2147483648"
constexpr std::size_t kMaxBoardChars =
    kCells * (kMaxCellChars + kCellEnd.size()) + kSize * kRowEnd.size();

// Writes the text of `board` in the print format to `out`, which has room
// for kMaxBoardChars, and returns the end of the text.
char* format_board(const Board& board, char* out);

// Prints `board` row by row, each cell followed by " | " and each row by an
// empty line, and copies every cell into `copy` when one is given.
void print_board(const Board& board, Board* copy = nullptr);

void copy_board(const Board& from, Board& to);

// The cells of a row, of a column, or of the box that holds (row, col), each
// in reading order.
Unit row_of(const Board& board, int row);
Unit column_of(const Board& board, int col);
Unit box_of(const Board& board, int row, int col);

// Puts the four globals back to their start-up values, so that one process
// can play several games.
void reset_game();

#endif  // SUDOKU_BOARD_BOARD_H

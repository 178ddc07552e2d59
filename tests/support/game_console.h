// Test support: boards written as text, and a fixture that plays game code
// against a typed standard input and keeps what it prints.
#ifndef SUDOKU_TESTS_GAME_CONSOLE_H
#define SUDOKU_TESTS_GAME_CONSOLE_H

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/sudoku.h"
#include "game/console.h"
#include "game/game.h"
#include "game/play.h"
#include "game/puzzle_input.h"

// Fills `board` from 81 characters in row-major order: a digit, or '.' for an
// empty cell. Blanks between them are skipped.
inline void set_board(Board& board, std::string_view text) {
  int k = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\n') continue;
    ASSERT_LT(k, kCells) << text;
    board[row_of_cell(k)][column_of_cell(k)] = c == '.' ? kEmpty : c - '0';
    ++k;
  }
  ASSERT_EQ(k, kCells) << text;
}

// The 81 cells of `board` in row-major order, '.' for an empty cell, as
// set_board reads them; a value that is no digit shows as '?'.
inline std::string board_text(const Board& board) {
  std::string text;
  for (const auto& row : board) {
    for (const int cell : row) {
      text += cell == kEmpty ? '.' : is_digit(cell) ? static_cast<char>('0' + cell) : '?';
    }
  }
  return text;
}

// The text that print_board gives for a board written as for set_board.
inline std::string printed_board(std::string_view text) {
  Board board{};
  set_board(board, text);
  std::string printed;
  for (const auto& row : board) {
    for (const int cell : row) printed += std::to_string(cell) + " | ";
    printed += "\n\n";
  }
  return printed;
}

// The game's own puzzle file for `level`, as it lies in data/.
inline std::string game_puzzle_file(int level) {
  return std::string(SUDOKU_DATA_DIR) + "/sudoku" + std::to_string(level) + ".txt";
}

class GameConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game();
    saved_in_ = std::cin.rdbuf(input_.rdbuf());
    saved_out_ = std::cout.rdbuf(output_.rdbuf());
    std::cin.clear();
  }

  void TearDown() override {
    std::cin.rdbuf(saved_in_);
    std::cout.rdbuf(saved_out_);
    std::cin.clear();
  }

  // What the player types from here on.
  void type(const std::string& text) { input_.str(text); }

  // Everything printed so far.
  std::string printed() const { return output_.str(); }

 private:
  std::istringstream input_;
  std::ostringstream output_;
  std::streambuf* saved_in_ = nullptr;
  std::streambuf* saved_out_ = nullptr;
};

#endif  // SUDOKU_TESTS_GAME_CONSOLE_H

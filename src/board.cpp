// The four globals of a game and the one format in which a board is printed.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string_view>

#include "sudoku.h"

Board sudoku{};
Board temp{};
Board ar{};
int check = 1;

namespace {

constexpr std::string_view kCellEnd = " | ";
constexpr std::string_view kRowEnd = "\n\n";
constexpr std::size_t kMaxCellChars = 11;  // "-2147483648"

constexpr std::size_t kMaxBoardChars =
    kCells * (kMaxCellChars + kCellEnd.size()) + kSize * kRowEnd.size();

char* append(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

void print_board(const Board& board, Board* copy) {
  // A board goes out in one write: the solver prints them by the million.
  std::array<char, kMaxBoardChars> text;
  char* out = text.data();
  for (const auto& row : board) {
    for (const int cell : row) {
      out = std::to_chars(out, text.data() + text.size(), cell).ptr;
      out = append(out, kCellEnd);
    }
    out = append(out, kRowEnd);
  }
  std::cout.write(text.data(), out - text.data());
  if (copy != nullptr) copy_board(board, *copy);
}

void copy_board(const Board& from, Board& to) { std::memcpy(to, from, sizeof(Board)); }

Unit row_of(const Board& board, int row) {
  Unit cells{};
  for (int col = 0; col < kSize; ++col) cells[col] = board[row][col];
  return cells;
}

Unit column_of(const Board& board, int col) {
  Unit cells{};
  for (int row = 0; row < kSize; ++row) cells[row] = board[row][col];
  return cells;
}

Unit box_of(const Board& board, int row, int col) {
  Unit cells{};
  auto cell = cells.begin();
  for (int r = box_start(row); r < box_start(row) + kBoxSize; ++r) {
    for (int c = box_start(col); c < box_start(col) + kBoxSize; ++c) *cell++ = board[r][c];
  }
  return cells;
}

void reset_game() {
  for (Board* board : {&sudoku, &temp, &ar}) {
    for (auto& row : *board) std::fill(std::begin(row), std::end(row), kEmpty);
  }
  check = 1;
}

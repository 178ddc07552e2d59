// The board text that the solver keeps in step with the board.
#include "solver/board_text.h"

#include <cstring>
#include <iostream>

BoardText::BoardText(std::string_view header, const Board& board)
    : board_(board), text_(header), header_size_(header.size()) {
  text_.resize(header_size_ + kMaxBoardChars);
  for (const auto& row : board) {
    for (const int cell : row) narrow_ = narrow_ && is_narrow(cell);
  }
  size_ = format_board(board, &text_[header_size_]) - text_.data();
}

void BoardText::print() {
  if (!narrow_) size_ = format_board(board_, &text_[header_size_]) - text_.data();
  std::cout.write(text_.data(), static_cast<std::streamsize>(size_));
}

void BoardText::set_rows_from(int row, const char* rows) {
  const std::string_view place = rows_from(row);
  std::memcpy(&text_[place.data() - text_.data()], rows, place.size());
}

void BoardText::read_board(Board& board) const {
  if (!narrow_) {
    copy_board(board_, board);
    return;
  }
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      board[row][col] = text_[header_size_ + narrow_offset(row, col)] - '0';
    }
  }
}

// The reader of puzzle lists: one puzzle a line.
#include "puzzles/puzzle_lines.h"

namespace {

constexpr char kComment = '#';
constexpr char kEmptyMark = '.';

// A line written on Windows ends in a carriage return before its line break.
std::string_view without_carriage_return(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// A list holds one puzzle a line, so only blanks and tabs are blank here;
// the game's stored puzzle files take line breaks between digits as well.
bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

bool is_skipped_line(std::string_view text) {
  text = without_carriage_return(text);
  return is_blank(text) || text.front() == kComment;
}

std::optional<std::string> read_puzzle_line(std::string_view text, Grid& puzzle) {
  text = without_carriage_return(text);
  if (text.size() != kCells) {
    return std::to_string(text.size()) + " characters, not " + std::to_string(kCells);
  }
  Grid read{};
  for (int cell = 0; cell < kCells; ++cell) {
    const char mark = text[cell];
    if (mark == kEmptyMark || mark == '0') {
      read[cell] = kEmpty;
    } else if (mark >= '1' && mark <= '9') {
      read[cell] = static_cast<std::uint8_t>(mark - '0');
    } else {
      return "character " + std::to_string(cell + 1) + " is neither a digit nor '.'";
    }
  }
  puzzle = read;
  return std::nullopt;
}

bool PuzzleLines::next(PuzzleLine& line) {
  while (std::getline(in_, text_)) {
    ++number_;
    if (is_skipped_line(text_)) continue;
    line.number = number_;
    line.fault = read_puzzle_line(text_, line.puzzle);
    return true;
  }
  return false;
}

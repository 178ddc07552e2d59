// The reader of puzzle lists, as the companion command rates them: one
// puzzle a line, 81 characters in reading order, '1' to '9' for a given and
// '0' or '.' for an empty cell. Blank lines and lines that start with '#'
// are skipped.
#ifndef SUDOKU_PUZZLES_PUZZLE_LINES_H
#define SUDOKU_PUZZLES_PUZZLE_LINES_H

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "grid/units.h"

// Reads one line (without its line break) into `puzzle`. Returns what is
// wrong with the line when it holds no puzzle; `puzzle` is then left as it
// was.
std::optional<std::string> read_puzzle_line(std::string_view text, Grid& puzzle);

// True for a line that holds no puzzle and is no fault: blank, or a comment.
bool is_skipped_line(std::string_view text);

// One line of a list that is not skipped: a puzzle, or what is wrong with it.
struct PuzzleLine {
  long number = 0;                   // the line's number in its list, from 1
  Grid puzzle{};                     // the puzzle, when there is no fault
  std::optional<std::string> fault;  // what is wrong with the line, if anything
};

// Walks a list of puzzles line by line.
class PuzzleLines {
 public:
  explicit PuzzleLines(std::istream& in) : in_(in) {}

  // The next line that is not skipped; false at the end of the list.
  bool next(PuzzleLine& line);

 private:
  std::istream& in_;
  long number_ = 0;
  std::string text_;
};

#endif  // SUDOKU_PUZZLES_PUZZLE_LINES_H

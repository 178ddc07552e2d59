// Puzzles that the tests share, written as for set_board.
#ifndef SUDOKU_TESTS_PUZZLES_H
#define SUDOKU_TESTS_PUZZLES_H

#include <cstdint>
#include <string>
#include <string_view>

#include "grid/units.h"

// A grid from 81 characters in reading order: a digit, or '.' for an empty
// cell.
inline Grid grid_of(std::string_view text) {
  Grid grid{};
  for (int cell = 0; cell < kCells; ++cell) {
    grid[cell] = text[cell] == '.' ? kEmpty : static_cast<std::uint8_t>(text[cell] - '0');
  }
  return grid;
}

// The grid as 81 digits in reading order, 0 for an empty cell: the line the
// companion command writes, which grid_of reads back.
inline std::string text_of(const Grid& grid) {
  std::string text;
  for (const std::uint8_t value : grid) text += static_cast<char>('0' + value);
  return text;
}

// One completion.
constexpr char kUniquePuzzle[] =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
constexpr char kUniqueSolution[] =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The solution above with one rectangle of cells emptied whose two digits
// may swap: two completions.
constexpr char kTwoWayPuzzle[] =
    "53467891267219534819834256785976.42.42685.79.713924856961537284287419635345286179";
constexpr const char* kTwoWayFirst = kUniqueSolution;
constexpr char kTwoWaySecond[] =
    "534678912672195348198342567859763421426851793713924856961537284287419635345286179";

// No digit repeats, yet the top-right cell can only be a 9, which its column
// already holds.
constexpr char kDeadEndPuzzle[] =
    "12345678.........9...............................................................";

#endif  // SUDOKU_TESTS_PUZZLES_H

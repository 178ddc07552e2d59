// The solver's path through the completion engine.
#include "solver/engine_walk.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/sudoku.h"
#include "grid/engine.h"
#include "solver/board_text.h"
#include "solver/search_watch.h"

namespace {

// Whether the plain search from (row, col) on finds exactly the puzzle's
// completions: a given that is no digit, a digit given twice, or an empty
// cell that the search passes by make it find others, or none.
bool suits_engine(int row, int col, Grid& puzzle) {
  UnitDigits units;
  for (int cell = 0; cell < kCells; ++cell) {
    const int value = sudoku[row_of_cell(cell)][column_of_cell(cell)];
    if (value == kEmpty) {
      if (cell < cell_at(row, col)) return false;
    } else {
      const Digits digit = digit_set(value);
      if (digit == 0 || (units.open_at(cell) & digit) == 0) return false;
      units.add(cell, digit);
    }
    puzzle[cell] = static_cast<std::uint8_t>(value);
  }
  return true;
}

// Prints the completions in order, each changing the text only from the
// first cell where it differs from the one before.
void print_in_order(const Grid* first, const Grid* end) {
  Board shown;
  copy_board(sudoku, shown);
  BoardText text(kSolvedHeader, shown);
  const Grid* before = nullptr;
  for (const Grid* completion = first; completion != end; ++completion) {
    const int changed =
        before == nullptr
            ? 0
            : static_cast<int>(
                  std::mismatch(completion->begin(), completion->end(), before->begin()).first -
                  completion->begin());
    for (int cell = changed; cell < kCells; ++cell) {
      shown[row_of_cell(cell)][column_of_cell(cell)] = (*completion)[cell];
      text.update(row_of_cell(cell), column_of_cell(cell));
    }
    copy_board(shown, ar);
    text.print();
    before = completion;
  }
}

}  // namespace

bool printed_through_engine(int row, int col) {
  const EngineKernel* kernel = engine_kernel();
  Grid puzzle;
  if (kernel == nullptr || !suits_engine(row, col, puzzle)) return false;
  std::array<Grid, kSortedCompletions> kept;
  const int found = kernel->count(puzzle, kSortedCompletions + 1, kept.data(), kSortedCompletions,
                                  count_search_step);
  if (found > kSortedCompletions) return false;
  std::sort(kept.begin(), kept.begin() + found);
  print_in_order(kept.data(), kept.data() + found);
  return true;
}

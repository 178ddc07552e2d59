// The solver's path through the completion engine.
#include "solver/engine_walk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

// Prints completions one after another, each changing the text only from
// the first cell where it differs from the one before.
class CompletionPrinter {
 public:
  // Starts from the first completion to print, formatted once.
  explicit CompletionPrinter(const Grid& first)
      : shown_(board_of(first)), before_(first), text_(kSolvedHeader, shown_.cells) {}
  CompletionPrinter(const CompletionPrinter&) = delete;
  CompletionPrinter& operator=(const CompletionPrinter&) = delete;

  // `ar` takes the completion before it is written, so that it holds it
  // when the writing fails.
  void print_first() { print_shown(); }

  void print(const Grid& completion) {
    const int changed = static_cast<int>(
        std::mismatch(completion.begin(), completion.end(), before_.begin()).first -
        completion.begin());
    for (int cell = changed; cell < kCells; ++cell) {
      shown_.cells[row_of_cell(cell)][column_of_cell(cell)] = completion[cell];
      text_.update(row_of_cell(cell), column_of_cell(cell));
    }
    before_ = completion;
    print_shown();
  }

 private:
  // A board that a member can be made from.
  struct ShownBoard {
    Board cells;
  };

  static ShownBoard board_of(const Grid& completion) {
    ShownBoard board{};
    for (int cell = 0; cell < kCells; ++cell)
      board.cells[row_of_cell(cell)][column_of_cell(cell)] = completion[cell];
    return board;
  }

  void print_shown() {
    copy_board(shown_.cells, ar);
    text_.print();
  }

  ShownBoard shown_;
  Grid before_;
  BoardText text_;
};

}  // namespace

// Whether listing a board's completions in reading order with `kernel`
// beats the walk. Measured with make bench on the 895,916 completions of
// the README's puzzle: AVX-512 1.2 times the walk's speed, AVX2 0.9, the SSE
// kernels 0.6; on boards of 65 to 20,000 completions SSE still wins 1.5
// times, but a processor without AVX2 must never print slower than the walk.
bool lists_faster_than_the_walk(const EngineKernel& kernel) {
  const std::string_view name = kernel.name;
  return name != "sse2" && name != "sse4.1";
}

bool printed_through_engine(int row, int col) {
  const EngineKernel* kernel = engine_kernel();
  Grid puzzle;
  if (kernel == nullptr || !suits_engine(row, col, puzzle)) return false;
  std::array<Grid, kSortedCompletions> kept;
  const int found = kernel->count(puzzle, kSortedCompletions + 1, kept.data(), kSortedCompletions,
                                  count_search_step);
  if (found > kSortedCompletions) {
    if (!lists_faster_than_the_walk(*kernel)) return false;
    std::optional<CompletionPrinter> printer;
    const auto print_next = [](const Grid& completion, void* context) {
      auto& printing = *static_cast<std::optional<CompletionPrinter>*>(context);
      if (printing) {
        printing->print(completion);
      } else {
        printing.emplace(completion);
        printing->print_first();
      }
      return true;
    };
    kernel->in_order(puzzle, print_next, &printer, count_search_step);
    return true;
  }
  if (found == 0) return true;
  std::sort(kept.begin(), kept.begin() + found);
  CompletionPrinter printer(kept[0]);
  printer.print_first();
  for (int n = 1; n < found; ++n) printer.print(kept[n]);
  return true;
}

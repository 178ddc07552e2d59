// sudoku-puzzles solve.
#include "cli/solve_command.h"

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "grid/completions.h"

namespace {

// The smallest completion of `puzzle` in reading order, when it has one:
// each empty cell in turn takes the smallest digit that leaves a completion.
bool smallest_completion(Grid puzzle, Grid& completion) {
  if (count_completions(puzzle, 1) == 0) return false;
  for (int cell = 0; cell < kCells; ++cell) {
    if (puzzle[cell] != kEmpty) continue;
    for (int digit = 1; digit <= kSize; ++digit) {
      puzzle[cell] = static_cast<std::uint8_t>(digit);
      if (count_completions(puzzle, 1) > 0) break;
    }
  }
  completion = puzzle;
  return true;
}

// The completion of `puzzle` that follows `before` in reading order, when
// there is one: it agrees with `before` up to the last empty cell where a
// larger digit still leaves a completion.
bool next_completion(const Grid& puzzle, const Grid& before, Grid& next) {
  for (int cell = kCells - 1; cell >= 0; --cell) {
    if (puzzle[cell] != kEmpty) continue;
    Grid start = puzzle;
    for (int earlier = 0; earlier < cell; ++earlier) start[earlier] = before[earlier];
    for (int digit = before[cell] + 1; digit <= kSize; ++digit) {
      start[cell] = static_cast<std::uint8_t>(digit);
      if (smallest_completion(start, next)) return true;
    }
  }
  return false;
}

void print_solution(const Grid& puzzle) {
  const PuzzleCompletions found = completions_of(puzzle);
  switch (found.kind) {
    case Completions::kNone:
      print_line("none");
      break;
    case Completions::kOne:
      print_line(puzzle_text(found.completion));
      break;
    case Completions::kSeveral: {
      // The first two in reading order show a setter where the puzzle forks.
      Grid first{};
      Grid second{};
      smallest_completion(puzzle, first);
      next_completion(puzzle, first, second);
      print_line("several");
      print_line(puzzle_text(first));
      print_line(puzzle_text(second));
      break;
    }
  }
}

}  // namespace

CLI::App* SolveCommand::add_to(CLI::App& app) {
  auto* solve = app.add_subcommand("solve", "Print each puzzle's completion");
  solve->footer(
      "Prints one line a puzzle: its completion as 81 digits, or 'none' when it has none, or\n"
      "'several' followed by its first two completions in reading order, one a line.");
  add_puzzle_files(*solve, files_);
  return solve;
}

int SolveCommand::run() const {
  return for_each_puzzle(files_, [](const ListedPuzzle& listed) { print_solution(listed.puzzle); });
}

// sudoku-puzzles rate.
#include "cli/rate_command.h"

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "grid/completions.h"
#include "logic/rater.h"

namespace {

// What `rate` prints for a puzzle: its level and the hardest technique it
// needed, or why it has no level.
std::string rating_text(const Grid& puzzle) {
  switch (completions_of(puzzle).kind) {
    case Completions::kNone:
      return "none";
    case Completions::kSeveral:
      return "several";
    case Completions::kOne:
      break;
  }
  return grade_record(rate(puzzle));
}

}  // namespace

CLI::App* RateCommand::add_to(CLI::App& app) {
  auto* rate =
      app.add_subcommand("rate", "Rate puzzles by the techniques a person needs to solve them");
  rate->footer(
      "Prints one line per puzzle: its level (easy, medium, difficult, fiendish; beyond when\n"
      "it is beyond the techniques here; none when it has no completion; several when it has\n"
      "more than one), its score (1.0 for a full house up: its hardest step's), the technique\n"
      "of that step, and the puzzle on one line.");
  add_puzzle_files(*rate, files_);
  return rate;
}

int RateCommand::run() const {
  return for_each_puzzle(files_, [](const ListedPuzzle& line) {
    print_line(rating_text(line.puzzle) + ' ' + puzzle_text(line.puzzle));
  });
}

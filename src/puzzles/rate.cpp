// sudoku-puzzles rate.
#include "puzzles/rate.h"

#include <CLI/CLI.hpp>

#include "grid/completions.h"
#include "logic/rater.h"
#include "puzzles/command.h"

namespace {

// What `rate` prints for a puzzle: its level and the hardest technique it
// needed, or why it has no level.
std::string rating_text(const Grid& puzzle) {
  // Two completions are enough to tell "several", so the count is capped there. rate() needs a
  // puzzle with exactly one, so the other two cases return before it is called.
  const int completions = count_completions(puzzle, 2);
  if (completions == 0) return "none";
  if (completions > 1) return "several";
  const Rating rating = rate(puzzle);
  std::string text(level_name(rating.level));
  // A puzzle with a level reads like "medium naked pair". For kBeyond, the rating's technique is
  // only the hardest one used before getting stuck, not what the puzzle needs, so the level stands
  // alone.
  if (rating.level != Level::kBeyond) (text += ' ') += technique_name(rating.hardest);
  return text;
}

}  // namespace

CLI::App* RateCommand::add_to(CLI::App& app) {
  auto* rate = app.add_subcommand(
      "rate", "Rate puzzles, one a line, from the files named or standard input");
  rate->footer(
      "A puzzle is 81 characters in reading order, '1' to '9' for a given and '0' or '.' for\n"
      "an empty cell; blank lines and lines starting with '#' are skipped. Prints one line per\n"
      "puzzle: its level (easy, medium, difficult; beyond when it needs trial and error; none\n"
      "when it has no completion; several when it has more than one), then the hardest\n"
      "technique it needed. A malformed line is reported on standard error; the others are\n"
      "still rated, and the exit status is 1.");
  // The option is bound to files_ itself and filled during parsing, so this command must outlive
  // the parse, and run() is meaningful only after it.
  rate->add_option("FILE", files_, "Files to read; standard input when none, or '-'")
      ->option_text("...");
  return rate;
}

int RateCommand::run() const {
  return for_each_puzzle(files_, [](const ListedPuzzle& line) {
    print_line(rating_text(line.puzzle) + ' ' + puzzle_text(line.puzzle));
  });
}

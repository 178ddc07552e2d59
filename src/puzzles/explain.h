// sudoku-puzzles explain: the steps a person takes to solve each puzzle.
#ifndef SUDOKU_PUZZLES_EXPLAIN_H
#define SUDOKU_PUZZLES_EXPLAIN_H

#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

class ExplainCommand {
 public:
  // Adds the subcommand and its options to `app`, and returns it.
  CLI::App* add_to(CLI::App& app);

  // Explains the puzzles of the files named; returns the exit status.
  [[nodiscard]] int run() const;

 private:
  std::vector<std::string> files_;  // standard input when none
  bool grid_ = false;               // --grid: the pencil marks before each step
};

#endif  // SUDOKU_PUZZLES_EXPLAIN_H

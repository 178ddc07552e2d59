// sudoku-puzzles hint.
#include "cli/hint_command.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <vector>

#include "cli/command.h"
#include "grid/completions.h"
#include "logic/hints.h"
#include "logic/naming.h"

namespace {

// The first puzzle of `file` (standard input when empty), or nothing, said
// why, when it holds none.
std::optional<Grid> first_puzzle_of(const std::string& file, const char* what) {
  std::optional<Grid> found;
  const std::vector<std::string> files =
      file.empty() ? std::vector<std::string>{} : std::vector{file};
  const int status = for_each_puzzle(files, [&](const ListedPuzzle& listed) {
    if (!found) found = listed.puzzle;
  });
  if (status != kDone) return std::nullopt;
  if (!found)
    complain(std::string(file.empty() ? "standard input" : file) + ": no " + what + " in it");
  return found;
}

// "7", or "nothing" for an empty cell.
std::string value_text(int value) { return value == kEmpty ? "nothing" : std::to_string(value); }

// The entries of `board` that disagree with `puzzle`'s givens or with its
// completion, one line each.
std::vector<std::string> wrong_entries(const Grid& board, const Grid& puzzle,
                                       const Grid& completion) {
  std::vector<std::string> wrong;
  for (int cell = 0; cell < kCells; ++cell) {
    if (puzzle[cell] != kEmpty && board[cell] != puzzle[cell]) {
      wrong.push_back(cell_name(cell) + " is a given, " + std::to_string(puzzle[cell]) +
                      "; the board has " + value_text(board[cell]) + " there");
    } else if (board[cell] != kEmpty && board[cell] != completion[cell]) {
      wrong.push_back(cell_name(cell) + " holds " + std::to_string(board[cell]) +
                      "; the completion has " + std::to_string(completion[cell]) + " there");
    }
  }
  return wrong;
}

}  // namespace

CLI::App* HintCommand::add_to(CLI::App& app) {
  auto* hint = app.add_subcommand("hint", "Give a hint for a board in play");
  hint->footer(
      "Reads one board, such as the one the game printed after your last entry (paste it, then\n"
      "Ctrl-D), and names the next step that a person would take: its technique and where to\n"
      "look, or with --show the whole step as 'explain' writes it. With --puzzle, the entries\n"
      "are first checked against the puzzle's completion, and any that is wrong is named.");
  hint->add_flag("--show", show_, "Give the whole step, not only where to look");
  hint->add_option("--puzzle", puzzle_file_,
                   "The puzzle as it was given, to check the board's entries against")
      ->option_text("FILE");
  hint->add_option("FILE", board_file_, "The board; standard input when none, or '-'")
      ->option_text(" ");
  return hint;
}

int HintCommand::run() const {
  const auto board = first_puzzle_of(board_file_ == "-" ? "" : board_file_, "board");
  if (!board) return kFailed;
  if (!puzzle_file_.empty()) {
    const auto puzzle = first_puzzle_of(puzzle_file_, "puzzle");
    if (!puzzle) return kFailed;
    const PuzzleCompletions completions = completions_of(*puzzle);
    if (completions.kind != Completions::kOne) {
      complain(
          puzzle_file_ + ": the puzzle has " +
          (completions.kind == Completions::kNone ? "no completion" : "more than one completion"));
      return kFailed;
    }
    const std::vector<std::string> wrong = wrong_entries(*board, *puzzle, completions.completion);
    for (const std::string& line : wrong) print_line(line);
    if (!wrong.empty()) return kDone;
  }

  const Completions completions = completions_of(*board).kind;
  if (completions == Completions::kNone) {
    print_line("this board has no completion: some entry on it is wrong");
    return kDone;
  }
  CandidateGrid grid(*board);
  if (grid.solved()) {
    print_line("nothing left to do: the board is solved");
    return kDone;
  }
  if (completions == Completions::kSeveral) {
    print_line("this board has more than one completion, so no step can be sure of it");
    return kDone;
  }
  const std::optional<Hint> hint = find_hint(*board, Marks{});
  if (!hint) {
    print_line("no technique here finds a step: this board needs trial and error");
    return kDone;
  }
  print_line(hint_words(*hint, show_ ? HintStage::kStep : HintStage::kArea));
  return kDone;
}

// sudoku-puzzles play.
#include "cli/play_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <vector>

#include "cli/command.h"
#include "grid/completions.h"
#include "logic/rater.h"
#include "play/saved_game.h"
#include "play/screen.h"
#include "puzzles/generator.h"

CLI::App* PlayCommand::add_to(CLI::App& app) {
  auto* play =
      app.add_subcommand("play", "Play in the whole terminal, with pencil marks and hints");
  play->footer(
      "With no argument, resumes the game in progress, or starts a new medium puzzle. The game\n"
      "is kept after every change in $XDG_STATE_HOME/sudoku-kalvento (or\n"
      "~/.local/state/sudoku-kalvento), with the best time of each level. Press ? in the game\n"
      "for the keys.");
  add_level_option(*play, level_, "Start a new puzzle of this level");
  add_seed_option(*play, seed_);
  play->add_option("FILE", file_, "Play the first puzzle of this file ('-': standard input)")
      ->option_text(" ");
  return play;
}

int PlayCommand::run() const {
  if (isatty(STDOUT_FILENO) != 1 || isatty(STDIN_FILENO) != 1) {
    complain("play needs a terminal for its input and output");
    return kFailed;
  }
  const std::filesystem::path folder = state_folder();
  if (folder.empty()) {
    complain("no place to keep the game: HOME is not set");
    return kFailed;
  }
  const GameStore store(folder);
  std::string notice;
  std::optional<GameRecord> record;
  if (!file_.empty()) {
    const std::optional<SolvablePuzzle> found = solvable_puzzle_of(file_);
    if (!found) return kFailed;
    record = Session::fresh(found->puzzle, rate(found->puzzle).level);
  } else if (level_.empty()) {
    record = store.load(notice);
  }
  // The puzzles a game makes later need no seed told: a player does not
  // repeat those.
  const std::uint64_t seed = record ? (seed_ ? *seed_ : drawn_seed()) : seed_to_use(seed_);
  if (!record) {
    const Level level = level_.empty() ? Level::kMedium : level_named(level_);
    PuzzleGenerator generator(seed);
    record = Session::fresh(generator.next(level), level);
  }
  Session session(*record, seed + 1, store.load_best_times());
  const std::string fault = play_in_terminal(session, store, notice);
  if (!fault.empty()) {
    complain("the game could not be kept: " + fault);
    return kFailed;
  }
  return kDone;
}

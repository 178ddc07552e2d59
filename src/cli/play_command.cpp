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
  GameStore store(folder);
  if (const auto fault = store.lock()) {
    if (store.held_elsewhere()) {
      const long holder = store.held_by();
      complain("another game is open in " + folder.string() +
               (holder > 0 ? " (process " + std::to_string(holder) + ")" : "") +
               ": finish it there first");
    } else {
      complain("no place to keep the game: " + *fault);
    }
    return kFailed;
  }
  std::string notice;
  std::optional<GameRecord> record;
  bool kept = false;  // whether the record is the kept game, as its file holds it
  if (!file_.empty()) {
    const std::optional<SolvablePuzzle> found = solvable_puzzle_of(file_);
    if (!found) return kFailed;
    record = Session::fresh(found->puzzle, rate(found->puzzle).level);
  } else if (level_.empty()) {
    record = store.load(notice);
    kept = record.has_value();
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
  if (kept) session.mark_kept();
  const KeepFaults faults = play_in_terminal(session, store, notice);
  if (faults.game) complain("the game could not be kept: " + *faults.game);
  if (faults.best_times) complain("the best times could not be kept: " + *faults.best_times);
  return faults.game || faults.best_times ? kFailed : kDone;
}

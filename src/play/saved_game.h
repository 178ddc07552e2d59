// The game kept between sessions: a text file, replaced whole after every
// change (written beside it, then renamed), so that a kill at any moment
// leaves the last state or the one before it. Beside it, the best time of
// each level.
//
// The game file, a line each, every line required and in this order:
//
//   sudoku-kalvento game 1
//   level medium
//   puzzle 530070000600195000...        81 digits, 0 for an empty cell
//   elapsed 754000                      milliseconds played
//   cursor 40                           the cursor's cell, 0 to 80
//   pencil 0                            1 when digits toggle marks
//   current 2                           the point of the history shown
//   point 5300700006...  ,,158,,...     per point: 81 digits, then 81 marks
//   ...                                 (each a cell's digits, comma-separated)
#ifndef SUDOKU_PLAY_SAVED_GAME_H
#define SUDOKU_PLAY_SAVED_GAME_H

#include <filesystem>
#include <optional>
#include <string>

#include "play/session.h"

// The game as the file holds it.
std::string game_text(const GameRecord& record);

// The game that `text` holds, or nothing when it holds none: a torn file,
// another program's, or one whose puzzle has no single completion.
std::optional<GameRecord> game_from_text(const std::string& text);

// The best times as their file holds them: "medium 754000", a line a level
// that has one.
std::string best_times_text(const BestTimes& best);
BestTimes best_times_from_text(const std::string& text);

// Where the game is kept: $XDG_STATE_HOME/sudoku-kalvento, or
// ~/.local/state/sudoku-kalvento; empty when neither can be told.
std::filesystem::path state_folder();

// The kept game and best times in a folder.
class GameStore {
 public:
  explicit GameStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The game kept there, if any. A file that cannot be read is set aside
  // (renamed, never removed), and `notice` says so and where it went.
  std::optional<GameRecord> load(std::string& notice) const;
  [[nodiscard]] BestTimes load_best_times() const;

  // Keeps the game and the best times; returns what could not be written.
  [[nodiscard]] std::optional<std::string> save(const GameRecord& record,
                                                const BestTimes& best) const;

 private:
  [[nodiscard]] std::filesystem::path game_path() const { return folder_ / "game"; }
  [[nodiscard]] std::filesystem::path best_times_path() const { return folder_ / "best-times"; }

  std::filesystem::path folder_;
};

#endif  // SUDOKU_PLAY_SAVED_GAME_H

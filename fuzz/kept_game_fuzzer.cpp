// Fuzz target: arbitrary bytes as the kept game's file. A game is read from
// them, or refused, within bounds; a game that is read keeps its givens and
// its bounds, and reads back the same once written whole, and once a change
// line is appended to it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "play/saved_game.h"

namespace {

bool same_game(const GameRecord& one, const GameRecord& other) {
  return one.level == other.level && one.puzzle == other.puzzle && one.history == other.history &&
         one.current == other.current && one.cursor == other.cursor && one.pencil == other.pencil &&
         one.elapsed_ms == other.elapsed_ms;
}

void check_bounds(const GameRecord& record) {
  if (record.history.empty() || record.history.size() > kMostPoints ||
      record.current >= record.history.size() || record.cursor < 0 || record.cursor >= kCells) {
    __builtin_trap();
  }
  for (const Position& point : record.history) {
    for (int cell = 0; cell < kCells; ++cell) {
      if (record.puzzle[cell] != kEmpty && point.values[cell] != record.puzzle[cell]) {
        __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<GameRecord> record = game_from_text(text);
  if (!record) return 0;
  check_bounds(*record);
  const std::string whole = game_text(*record);
  const std::optional<GameRecord> again = game_from_text(whole);
  if (!again || !same_game(*again, *record)) __builtin_trap();
  // The last point taken back and written again as a change.
  GameRecord changed = *record;
  changed.current = changed.history.size() - 1;
  const std::optional<GameRecord> appended =
      game_from_text(whole + change_text(changed, changed.history.size() - 1));
  if (!appended || !same_game(*appended, changed)) __builtin_trap();
  return 0;
}

// Fuzz target: plays a whole game in-process with arbitrary bytes as what
// the player types: start choice, typed puzzle, level, menu choices, cells
// and values. The game has no limit on its output or on the time its search
// takes; this harness cuts both short.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "board/board.h"
#include "game/game.h"
#include "solver/search_watch.h"
#include "support/bounded_output.h"

namespace {

// Enough for a whole game and some dozens of completions.
constexpr long long kMaxPrinted = 32LL * 1024;

// Some 130,000 guesses of the look-ahead, a fraction of a second: far more
// than an ordinary puzzle needs, now that the look-ahead refutes a unit whose
// open cells have too few digits between them; a board with few givens and
// no completion could still keep the search going for years.
constexpr long kMaxSearchWatches = 32;

struct SearchTooLong {};

long search_watches = 0;

void count_search_watch() {
  if (++search_watches > kMaxSearchWatches) throw SearchTooLong{};
}

// Points the game's standard streams at `in` and `out` while it lives.
class GameStreams {
 public:
  GameStreams(std::streambuf* in, std::streambuf* out)
      : saved_in_(std::cin.rdbuf(in)), saved_out_(std::cout.rdbuf(out)) {
    std::cin.clear();
    std::cout.clear();
    std::cout.exceptions(std::ios::badbit);
  }
  ~GameStreams() {
    std::cout.exceptions(std::ios::goodbit);
    std::cin.rdbuf(saved_in_);
    std::cout.rdbuf(saved_out_);
    std::cin.clear();
    std::cout.clear();
  }
  GameStreams(const GameStreams&) = delete;
  GameStreams& operator=(const GameStreams&) = delete;

 private:
  std::streambuf* saved_in_;
  std::streambuf* saved_out_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::stringbuf typed(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
  BoundedOutput printed(kMaxPrinted);
  const GameStreams streams(&typed, &printed);
  reset_game();
  search_watches = 0;
  watch_search(count_search_watch);
  try {
    const int status = play_game();
    if (status != kExitPlayed && status != kExitBadPuzzleFile) __builtin_trap();
  } catch (const BoundedOutput::Full&) {
    // The game printed its limit: the rest would be more completions.
  } catch (const SearchTooLong&) {
    // The rest would be more of the same search.
  }
  watch_search(nullptr);
  return 0;
}

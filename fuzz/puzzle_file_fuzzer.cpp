// Fuzz target: reads arbitrary bytes as a stored puzzle file. Either the
// reader says why they hold no puzzle, or it fills the whole board with
// digits 0 to 9; it writes nothing else anywhere on the board.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/puzzle_input.h"

namespace {

constexpr int kUntouched = -1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  Board board;
  for (auto& row : board) {
    for (int& cell : row) cell = kUntouched;
  }
  const auto fault = read_puzzle(file, board);
  for (const auto& row : board) {
    for (const int cell : row) {
      const bool digit = cell >= 0 && cell <= 9;
      const bool as_it_should_be = digit || (fault && cell == kUntouched);
      if (!as_it_should_be) __builtin_trap();
    }
  }
  return 0;
}

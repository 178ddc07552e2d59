// The completion counter: places every forced digit (a cell with one digit
// left, a digit with one cell left in a unit), then guesses in the cell with
// the fewest digits open, and counts the completions it reaches.
#include "completions.h"

namespace {

// A grid on its way to a completion: the digits each open cell may still
// take, and the digits placed in each unit. Copied at each guess.
class Candidates {
 public:
  // False when the puzzle repeats a digit in a unit.
  bool start(const Grid& puzzle) {
    cells_.fill(kAllDigits);
    for (int cell = 0; cell < kCells; ++cell) {
      if (puzzle[cell] != kEmpty && !place(cell, puzzle[cell])) return false;
    }
    return true;
  }

  // Places `digit` in `cell` and takes it from the cell's peers. False when
  // the cell may not hold it, or a peer is left without a digit.
  bool place(int cell, int digit) {
    const Digits bit = digit_set(digit);
    if ((cells_[cell] & bit) == 0) return false;
    cells_[cell] = 0;
    value_[cell] = static_cast<std::uint8_t>(digit);
    --open_;
    units_.add(cell, bit);
    for (const int peer : kPeersOf[cell]) {
      if ((cells_[peer] & bit) == 0) continue;
      cells_[peer] &= ~bit;
      if (cells_[peer] == 0) return false;
    }
    return true;
  }

  // Places forced digits until there are none. False at a contradiction.
  bool place_forced() {
    for (bool placed = true; placed && open_ > 0;) {
      placed = false;
      for (int cell = 0; cell < kCells; ++cell) {
        if (cells_[cell] != 0 && digit_count(cells_[cell]) == 1) {
          if (!place(cell, lowest_digit(cells_[cell]))) return false;
          placed = true;
        }
      }
      for (int unit = 0; unit < kUnits && !placed; ++unit) {
        if (!place_hidden_singles(unit, placed)) return false;
      }
    }
    return true;
  }

  // The open cell with the fewest digits left, or -1 when none is open.
  [[nodiscard]] int most_constrained() const {
    int best = -1;
    int fewest = kSize + 1;
    for (int cell = 0; cell < kCells && fewest > 2; ++cell) {
      if (cells_[cell] != 0 && digit_count(cells_[cell]) < fewest) {
        best = cell;
        fewest = digit_count(cells_[cell]);
      }
    }
    return best;
  }

  [[nodiscard]] Digits open_at(int cell) const { return cells_[cell]; }
  [[nodiscard]] const Grid& values() const { return value_; }

 private:
  bool place_hidden_singles(int unit, bool& placed) {
    Digits once = 0;
    Digits twice = 0;
    for (const int cell : kUnitCells[unit]) {
      twice |= once & cells_[cell];
      once |= cells_[cell];
    }
    const Digits lacking = kAllDigits & ~units_.in(unit);
    if ((lacking & ~once) != 0) return false;
    for (Digits lone = lacking & ~twice; lone != 0; lone &= lone - 1) {
      const int digit = lowest_digit(lone);
      int place_at = -1;
      for (const int cell : kUnitCells[unit]) {
        if ((cells_[cell] & digit_set(digit)) != 0) place_at = cell;
      }
      // A digit placed just now may have taken the only cell left for it.
      if (place_at < 0 || !place(place_at, digit)) return false;
      placed = true;
    }
    return true;
  }

  std::array<Digits, kCells> cells_{};  // none for a filled cell
  Grid value_{};
  UnitDigits units_;
  int open_ = kCells;
};

// Adds the completions of `grid` to `found`, up to `limit`.
void count(Candidates& grid, int limit, int& found, Grid* first) {
  if (!grid.place_forced()) return;
  const int cell = grid.most_constrained();
  if (cell < 0) {
    if (found++ == 0 && first != nullptr) *first = grid.values();
    return;
  }
  for (Digits guesses = grid.open_at(cell); guesses != 0 && found < limit;
       guesses &= guesses - 1) {
    Candidates guess = grid;
    if (guess.place(cell, lowest_digit(guesses))) count(guess, limit, found, first);
  }
}

}  // namespace

int count_completions(const Grid& puzzle, int limit, Grid* first) {
  Candidates grid;
  int found = 0;
  if (limit > 0 && grid.start(puzzle)) count(grid, limit, found, first);
  return found;
}

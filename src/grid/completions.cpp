// The completion counter: places every forced digit, then guesses in a
// cell with the fewest digits open, and counts the completions it reaches.
//
// A digit is forced in a cell with one digit left, and in a unit that fills
// up when it has one cell left there. Each unit also checks that its open
// cells have digits enough between them: k cells whose digits lie within
// fewer than k digits cannot all be filled, whether the unit fills up or
// not. Only the units whose cells changed are looked at again.
#include "grid/completions.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "grid/engine.h"

namespace {

// A grid on its way to a completion: the digits each open cell may still
// take, and the digits placed in each unit. Copied at each guess.
class Candidates {
 public:
  // False when some open cell has no digit to take.
  bool start(const OpenCells& open) {
    units_ = open.units;
    filling_ = open.filling;
    open_ = open.count;
    for (int i = 0; i < open.count; ++i) {
      const int cell = open.cells[i];
      if (!note(cell, units_.open_at(cell))) return false;
      changed_ |= kUnitSetOf[cell];
      count_open_cell(cell, 1);
    }
    return true;
  }

  // Places `digit` in `cell` and takes it from the cell's peers. False when
  // the cell may not hold it, or a peer is left without a digit.
  bool place(int cell, int digit) {
    const Digits bit = digit_set(digit);
    if ((digits_[cell] & bit) == 0) return false;
    digits_[cell] = 0;
    value_[cell] = static_cast<std::uint8_t>(digit);
    --open_;
    count_open_cell(cell, -1);
    units_.add(cell, bit);
    changed_ |= kUnitSetOf[cell];
    return take(kPeersOf[cell], bit, 0);
  }

  // Places forced digits until there are none. False at a contradiction.
  bool place_forced() {
    for (;;) {
      while (singles_count_ > 0) {
        const int cell = singles_[--singles_count_];
        // A cell may have been filled since it came down to one digit.
        if (digits_[cell] != 0 && !place(cell, lowest_digit(digits_[cell]))) return false;
      }
      if (changed_ != 0) {
        const int unit = lowest_bit(changed_);
        changed_ &= changed_ - 1;
        if (!check_unit(unit)) return false;
      } else if (to_lock_ != 0) {
        // Only once nothing simpler is left: this costs the most.
        const int unit = lowest_bit(to_lock_);
        to_lock_ &= to_lock_ - 1;
        if (!take_locked_digits(unit)) return false;
      } else {
        return true;
      }
    }
  }

  // The cell to guess in, or -1 when none is open: of the cells with two
  // digits left, the one with the most open peers, whose guess settles the
  // most either way; when there is none, the first with the fewest digits.
  [[nodiscard]] int cell_to_guess() const {
    if (open_ == 0) return -1;
    int best = -1;
    int fewest = kSize + 1;
    int most_open_peers = -1;
    for (int cell = 0; cell < kCells; ++cell) {
      const int count = digit_count(digits_[cell]);
      if (count == 0 || count > fewest) continue;
      const int open_peers = count == 2 ? open_peers_of(cell) : 0;
      if (count < fewest || open_peers > most_open_peers) {
        best = cell;
        fewest = count;
        most_open_peers = open_peers;
      }
    }
    return best;
  }

  [[nodiscard]] Digits open_at(int cell) const { return digits_[cell]; }
  [[nodiscard]] const Grid& values() const { return value_; }
  Grid& values() { return value_; }

 private:
  // Counts `cell` in (1) or out of (-1) the open cells of its units.
  void count_open_cell(int cell, int change) {
    const CellUnits& units = kUnitsOf[cell];
    for (const int unit : {units.row, units.column, units.box}) {
      open_cells_[unit] = static_cast<std::uint8_t>(open_cells_[unit] + change);
    }
  }

  // The open cells of its units, less the cell itself and the open cells
  // that its box shares with its row or its column, counted twice.
  [[nodiscard]] int open_peers_of(int cell) const {
    const CellUnits& units = kUnitsOf[cell];
    int open = open_cells_[units.row] + open_cells_[units.column] + open_cells_[units.box] - 3;
    const int row = row_of_cell(cell);
    const int column = column_of_cell(cell);
    for (int k = 0; k < kBoxSize; ++k) {
      const int across = box_start(column) + k;
      const int down = box_start(row) + k;
      open -= across != column && digits_[cell_at(row, across)] != 0 ? 1 : 0;
      open -= down != row && digits_[cell_at(down, column)] != 0 ? 1 : 0;
    }
    return open;
  }

  // Narrows the digits of open cell `cell` to `digits`. False when none is
  // left.
  bool note(int cell, Digits digits) {
    digits_[cell] = digits;
    changed_ |= kUnitSetOf[cell];
    if (at_most_one(digits)) {
      if (digits == 0) return false;
      singles_[singles_count_++] = static_cast<std::uint8_t>(cell);
    }
    return true;
  }

  // Places the digits that `unit` lacks and has one cell left for, when it
  // fills up; false when such a digit has no cell, or the open cells of the
  // unit have fewer digits between them than there are cells.
  bool check_unit(int unit) {
    Digits once = 0;
    Digits twice = 0;
    for (const int cell : kUnitCells[unit]) {
      const Digits digits = digits_[cell];
      twice |= once & digits;
      once |= digits;
    }
    if (digit_count(once) < open_cells_[unit]) return false;
    if ((filling_ & (UnitSet{1} << unit)) == 0) return true;
    const Digits lacking = kAllDigits & ~units_.in(unit);
    if ((lacking & ~once) != 0) return false;
    const Digits lone = lacking & ~twice;
    for (Digits left = lone; left != 0; left &= left - 1) {
      const int digit = lowest_digit(left);
      int place_at = -1;
      for (const int cell : kUnitCells[unit]) {
        if ((digits_[cell] & digit_set(digit)) != 0) place_at = cell;
      }
      // A digit placed just now may have taken the only cell left for it.
      if (place_at < 0 || !place(place_at, digit)) return false;
    }
    if (lone == 0) to_lock_ |= UnitSet{1} << unit;
    return true;
  }

  // A digit that `unit` lacks and has cells left for only where it meets
  // another unit will stand in that meeting: the other unit's other cells
  // cannot take it.
  // Written out for speed: the counter spends much of its time here.
  bool take_locked_digits(int unit) {  // NOLINT(readability-function-cognitive-complexity)
    const Digits lacking = kAllDigits & ~units_.in(unit);
    const auto& cells = kUnitCells[unit];
    if (unit >= kBoxUnits) {
      // The box's rows, then its columns, as they meet the lines.
      std::array<std::array<Digits, kBoxSize>, 2> parts{};
      for (int i = 0; i < kSize; ++i) {
        parts[0][i / kBoxSize] |= digits_[cells[i]];
        parts[1][i % kBoxSize] |= digits_[cells[i]];
      }
      for (int across = 0; across < 2; ++across) {
        const auto& part = parts[across];
        for (int k = 0; k < kBoxSize; ++k) {
          Digits& taken = taken_outside_[unit][across * kBoxSize + k];
          const Digits only =
              lacking & part[k] & ~(part[(k + 1) % kBoxSize] | part[(k + 2) % kBoxSize] | taken);
          if (only == 0) continue;
          taken |= only;
          const int corner = cells[across == 0 ? static_cast<std::size_t>(k) * kBoxSize : k];
          const int line = across == 0 ? row_unit(corner) : column_unit(corner);
          if (!take_outside(/*meeting=*/line, unit, only)) return false;
        }
      }
      return true;
    }
    // A row or column, as it meets three boxes.
    std::array<Digits, kBoxSize> part{};
    for (int i = 0; i < kSize; ++i) part[i / kBoxSize] |= digits_[cells[i]];
    for (int k = 0; k < kBoxSize; ++k) {
      Digits& taken = taken_outside_[unit][k];
      const Digits only =
          lacking & part[k] & ~(part[(k + 1) % kBoxSize] | part[(k + 2) % kBoxSize] | taken);
      if (only == 0) continue;
      taken |= only;
      if (!take_outside(box_unit(cells[static_cast<std::size_t>(k) * kBoxSize]), unit, only)) {
        return false;
      }
    }
    return true;
  }

  // Takes `digits` from the open cells of `meeting` that lie outside `other`.
  bool take_outside(int meeting, int other, Digits digits) {
    return take(kUnitCells[meeting], digits, UnitSet{1} << other);
  }

  // Takes `digits` from those of `cells` that lie in none of the units of
  // `spared`. False when that leaves a cell without a digit. Without
  // branches on the cells' digits, which no predictor can guess, and in
  // locals, which the stores of cell numbers cannot alias.
  template <std::size_t N>
  bool take(const std::array<int, N>& cells, Digits digits, UnitSet spared) {
    bool emptied = false;
    UnitSet changed = changed_;
    int singles = singles_count_;
    for (const int cell : cells) {
      const Digits before = digits_[cell];
      const Digits after = (kUnitSetOf[cell] & spared) != 0 ? before : before & ~digits;
      const bool taken = after != before;
      digits_[cell] = after;
      changed |= taken ? kUnitSetOf[cell] : 0;
      singles_[singles] = static_cast<std::uint8_t>(cell);
      singles += taken && at_most_one(after) ? 1 : 0;
      emptied |= taken && after == 0;
    }
    changed_ = changed;
    singles_count_ = singles;
    return !emptied;
  }

  std::array<Digits, kCells> digits_{};  // none for a cell that is not open
  Grid value_{};
  UnitDigits units_;
  // The open cells of each unit, kept as cells are placed rather than
  // counted at each look at the unit.
  std::array<std::uint8_t, kUnits> open_cells_{};
  UnitSet filling_ = 0;
  UnitSet changed_ = 0;  // units to look at again
  UnitSet to_lock_ = 0;  // units that fill up, to look at for locked digits
  // The locked digits already taken from outside each unit's meetings: a
  // row or column's three boxes, a box's three rows and then three columns.
  // Taken once, they stay taken in every branch below.
  static constexpr int kMostMeetings = 2 * kBoxSize;
  std::array<std::array<Digits, kMostMeetings>, kUnits> taken_outside_{};
  // Room for every cell, and for the peers of the last placed left without a
  // digit, pushed before the count stops.
  std::array<std::uint8_t, kCells + kPeers + 1> singles_{};
  int singles_count_ = 0;
  int open_ = 0;
};

struct Count {
  int limit;
  void (*each_guess)();
  Grid* first;
  int found = 0;
};

// Adds the completions of `grid` to `count`, up to its limit.
void add_completions(Candidates& grid, Count& count) {
  if (!grid.place_forced()) return;
  const int cell = grid.cell_to_guess();
  if (cell < 0) {
    if (count.found++ == 0 && count.first != nullptr) *count.first = grid.values();
    return;
  }
  if (count.each_guess != nullptr) count.each_guess();
  for (Digits guesses = grid.open_at(cell); guesses != 0 && count.found < count.limit;
       guesses &= guesses - 1) {
    Candidates guess = grid;
    if (guess.place(cell, lowest_digit(guesses))) add_completions(guess, count);
  }
}

int count_open(Candidates& grid, int limit, void (*each_guess)(), Grid* first) {
  Count count{limit, each_guess, first};
  if (limit > 0) add_completions(grid, count);
  return count.found;
}

}  // namespace

int count_completions(const Grid& puzzle, int limit, Grid* first) {
  OpenCells open;
  for (int cell = 0; cell < kCells; ++cell) {
    if (puzzle[cell] == kEmpty) {
      open.cells[open.count++] = static_cast<std::uint8_t>(cell);
      continue;
    }
    const Digits digit = digit_set(puzzle[cell]);
    if (digit == 0 || (open.units.open_at(cell) & digit) == 0) return 0;
    open.units.add(cell, digit);
  }
  // Every cell holds a digit or is open, and no digit repeats: the engine's
  // puzzle, where it runs.
  if (const EngineKernel* kernel = engine_kernel(); kernel != nullptr) {
    return kernel->count(puzzle, limit, first, first != nullptr ? 1 : 0, nullptr);
  }
  open.filling = kAllUnits;
  Candidates grid;
  if (!grid.start(open)) return 0;
  grid.values() = puzzle;
  return count_open(grid, limit, nullptr, first);
}

int count_completions(const OpenCells& open, int limit, Grid* first) {
  Candidates grid;
  if (!grid.start(open)) return 0;
  if (first != nullptr) grid.values() = *first;
  return count_open(grid, limit, open.each_guess, first);
}

PuzzleCompletions completions_of(const Grid& puzzle) {
  PuzzleCompletions found{Completions::kNone, {}};
  const int count = count_completions(puzzle, 2, &found.completion);
  if (count == 1) found.kind = Completions::kOne;
  if (count > 1) found.kind = Completions::kSeveral;
  return found;
}

// The solver: backtracking over the empty cells in row-major order, values
// ascending, printing every completion it reaches, just as the plain search
// that tries every value in every cell prints them.
//
// The plain search can spend minutes in branches that hold no completion.
// Once this one has gone a while without printing, it enters a branch only
// when it knows a completion there: the one it found last, while the branch
// still agrees with it, or else one found by a quick search that places the
// forced digits and guesses in the most constrained cell first. A branch in
// which the quick search finds none holds none and is skipped. While
// completions come often, it goes straight on: there, looking costs more
// than the few dead branches it would skip.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string_view>

#include "sudoku.h"

int checkrow(int row, int value) {
  for (int col = 0; col < kSize; ++col) {
    if (sudoku[row][col] == value) return 0;
  }
  return 1;
}

int checkcolumn(int col, int value) {
  for (const auto& row : sudoku) {
    if (row[col] == value) return 0;
  }
  return 1;
}

int checkgrid(int row, int col, int value) {
  for (int r = box_start(row); r < box_start(row) + kBoxSize; ++r) {
    for (int c = box_start(col); c < box_start(col) + kBoxSize; ++c) {
      if (sudoku[r][c] == value) return 0;
    }
  }
  return 1;
}

namespace {
constexpr std::string_view kSolvedHeader = "\nTHE SOLVED SUDOKU \n\n";
}  // namespace

void display() {
  std::cout << kSolvedHeader;
  print_board(sudoku, &ar);
}

void navigate(int row, int col) {
  if (col >= kSize - 1) {
    solvesudoku(row + 1, 0);
  } else {
    solvesudoku(row, col + 1);
  }
}

namespace {

void (*search_watch)() = nullptr;
long steps_to_watch = kStepsPerWatch;

// Counts a step of the look-ahead, and calls the watch when its turn comes.
// The search can run long without printing only while it looks ahead: it
// fills at most kPatience cells between completions otherwise.
void step() {
  if (--steps_to_watch > 0) return;
  steps_to_watch = kStepsPerWatch;
  if (search_watch != nullptr) search_watch();
}

int& cell_of(Board& board, int cell) { return board[cell / kSize][cell % kSize]; }

// One try at completing the open cells in any order: the state of the board
// in a quick search, copied at each guess. Each open cell keeps the digits
// it may still take.
class Attempt {
 public:
  Attempt(const UnitDigits& units, const int* cells, int count)
      : units_(units), open_count_(count) {
    for (int i = 0; i < count; ++i) {
      note(cells[i], units.open_at(cells[i]));
    }
  }

  [[nodiscard]] Digits digits_at(int cell) const { return digits_[cell]; }
  [[nodiscard]] int value_at(int cell) const { return value_[cell]; }
  [[nodiscard]] int open_count() const { return open_count_; }
  [[nodiscard]] Digits digits_in(int unit) const { return units_.in(unit); }
  [[nodiscard]] bool stuck() const { return stuck_; }

  // Places `digit` and takes it from the open cells that share a unit with
  // `cell`. False when that leaves one of them without a digit.
  bool place(int cell, int digit) {
    const Digits bit = digit_set(digit);
    units_.add(cell, bit);
    value_[cell] = static_cast<std::uint8_t>(digit);
    digits_[cell] = 0;
    --open_count_;
    for (const int peer : kPeersOf[cell]) {
      if ((digits_[peer] & bit) != 0) note(peer, digits_[peer] & ~bit);
    }
    return !stuck_;
  }

  // Places the digit of each open cell that has one left, and of each cell
  // that comes down to one on the way. False when a cell comes down to none.
  bool place_singles() {
    while (singles_count_ > 0 && !stuck_) {
      const int cell = singles_[--singles_count_];
      if (digits_[cell] != 0) place(cell, lowest_digit(digits_[cell]));
    }
    return !stuck_;
  }

 private:
  void note(int cell, Digits digits) {
    digits_[cell] = digits;
    if (digits == 0) stuck_ = true;
    if (digit_count(digits) == 1) singles_[singles_count_++] = static_cast<std::uint8_t>(cell);
  }

  UnitDigits units_;
  std::array<Digits, kCells> digits_{};  // none for a cell that is filled
  std::array<std::uint8_t, kCells> value_{};
  std::array<std::uint8_t, kCells> singles_{};  // each cell comes down to one digit once
  int singles_count_ = 0;
  int open_count_;
  bool stuck_ = false;
};

// How many cells the search fills without printing a completion before it
// starts to look for completions ahead.
constexpr long kPatience = 2048;

class CompletionSearch {
 public:
  // The search from cell (row, col) on. The empty cells before it stay
  // empty, as the plain search leaves them.
  CompletionSearch(int row, int col) {
    for (int cell = 0; cell < kCells; ++cell) units_.add(cell, digit_set(cell_of(sudoku, cell)));
    for (int cell = row * kSize + col; cell < kCells; ++cell) {
      if (cell_of(sudoku, cell) == kEmpty) {
        searched_[cell] = true;
        empty_[empty_count_++] = cell;
      }
    }
    find_units_that_fill_up();
  }

  void run() {
    if (empty_count_ == 0) {
      print_completion();
      return;
    }
    fill();
    // The cells were filled in `sudoku` only for printing.
    for (int depth = 0; depth < empty_count_; ++depth) cell_of(sudoku, empty_[depth]) = kEmpty;
  }

 private:
  // A unit fills up with the nine digits in every completion when each of
  // its cells is one the search fills or a given digit, and no digit is
  // given twice. Only then must each digit it lacks find a place in it.
  void find_units_that_fill_up() {
    for (int unit = 0; unit < kUnits; ++unit) {
      Digits given = 0;
      bool fills_up = true;
      for (const int cell : kUnitCells[unit]) {
        if (searched_[cell]) continue;
        const Digits digit = digit_set(cell_of(sudoku, cell));
        fills_up = fills_up && digit != 0 && (given & digit) == 0;
        given |= digit;
      }
      fills_up_[unit] = fills_up;
    }
  }

  // Fills the empty cells in order, trying every open value in each, and
  // prints each completion reached. The game's hottest loop, so it keeps
  // its own stack rather than recurse.
  void fill() {
    std::array<Digits, kCells> untried;
    int depth = 0;
    untried[depth] = units_.open_at(empty_[depth]);
    for (;;) {
      if (untried[depth] == 0) {
        if (depth == 0) return;
        --depth;
        units_.remove(empty_[depth], placed_[depth]);
        continue;
      }
      const Digits digit = untried[depth] & -untried[depth];
      untried[depth] &= untried[depth] - 1;
      place(depth, digit);
      if (depth + 1 == empty_count_) {
        print_completion();
      } else if (worth_entering(depth)) {
        ++depth;
        untried[depth] = units_.open_at(empty_[depth]);
        continue;
      }
      units_.remove(empty_[depth], digit);
    }
  }

  // Whether to go on past the cell just filled at `depth`. The search goes
  // straight on while completions come often. Once it has gone long without
  // printing one, it enters a branch only when it knows a completion there.
  bool worth_entering(int depth) {
    if (witness_agrees_ > depth) witness_agrees_ = depth;
    if (++steps_since_print_ <= kPatience) return true;
    const bool known = witness_agrees_ == depth && witness_[depth] == placed_[depth];
    if (!known && !(later_peers_open(empty_[depth]) && find_completion(depth + 1))) return false;
    // The witness completes this path now: it agrees on every cell filled.
    for (int d = witness_agrees_; d <= depth; ++d) witness_[d] = placed_[d];
    witness_agrees_ = depth + 1;
    return true;
  }

  void place(int depth, Digits digit) {
    placed_[depth] = digit;
    units_.add(empty_[depth], digit);
    if (depth < unprinted_from_) unprinted_from_ = depth;
  }

  // Prints the board with every empty cell filled as placed, and keeps it.
  void print_completion() {
    for (int depth = unprinted_from_; depth < empty_count_; ++depth) {
      const int cell = empty_[depth];
      cell_of(sudoku, cell) = lowest_digit(placed_[depth]);
      text_.update(cell / kSize, cell % kSize);
    }
    unprinted_from_ = empty_count_;
    steps_since_print_ = 0;
    text_.print();
    copy_board(sudoku, ar);
  }

  // Whether every empty cell after `cell` that shares a unit with it still
  // has a digit open.
  [[nodiscard]] bool later_peers_open(int cell) const {
    return std::none_of(kPeersOf[cell].begin(), kPeersOf[cell].end(), [&](int peer) {
      return peer > cell && searched_[peer] && units_.open_at(peer) == 0;
    });
  }

  // Looks for any completion of the empty cells from `depth` on and keeps
  // it as the witness.
  bool find_completion(int depth) {
    Attempt attempt(units_, &empty_[depth], empty_count_ - depth);
    if (!complete(attempt)) return false;
    for (int d = depth; d < empty_count_; ++d) witness_[d] = digit_set(attempt.value_at(empty_[d]));
    return true;
  }

  // Completes the open cells of `attempt`: places every digit that has only
  // one place left, then guesses in the cell with the fewest digits open.
  bool complete(Attempt& attempt) const {
    step();
    if (attempt.stuck() || !place_forced_digits(attempt)) return false;
    if (attempt.open_count() == 0) return true;
    int guess_cell = 0;
    int fewest = kSize + 1;
    for (int cell = 0; cell < kCells && fewest > 2; ++cell) {
      if (attempt.digits_at(cell) != 0 && digit_count(attempt.digits_at(cell)) < fewest) {
        guess_cell = cell;
        fewest = digit_count(attempt.digits_at(cell));
      }
    }
    for (Digits guesses = attempt.digits_at(guess_cell); guesses != 0; guesses &= guesses - 1) {
      Attempt guess = attempt;
      if (guess.place(guess_cell, lowest_digit(guesses)) && complete(guess)) {
        attempt = guess;
        return true;
      }
    }
    return false;
  }

  // Places digits until none is forced: a cell with one digit left, or a
  // digit with one cell left in a unit that fills up. False when a cell has
  // no digit left, or such a unit has no cell for a digit it lacks.
  bool place_forced_digits(Attempt& attempt) const {
    for (bool placed = true; placed;) {
      if (!attempt.place_singles()) return false;
      placed = false;
      for (int unit = 0; unit < kUnits; ++unit) {
        const bool full = attempt.digits_in(unit) == kAllDigits;
        if (fills_up_[unit] && !full && !place_lone_digits(attempt, unit, placed)) return false;
      }
    }
    return true;
  }

  // Places each digit that `unit` lacks and has one cell left for, and sets
  // `placed` when it places one. False when a digit it lacks has no cell.
  static bool place_lone_digits(Attempt& attempt, int unit, bool& placed) {
    Digits once = 0;
    Digits twice = 0;
    for (const int cell : kUnitCells[unit]) {
      const Digits digits = attempt.digits_at(cell);
      twice |= once & digits;
      once |= digits;
    }
    const Digits lacking = kAllDigits & ~attempt.digits_in(unit);
    if ((lacking & ~once) != 0) return false;
    for (Digits lone = lacking & ~twice; lone != 0; lone &= lone - 1) {
      const Digits digit = lone & -lone;
      int place = -1;
      for (const int cell : kUnitCells[unit]) {
        if ((attempt.digits_at(cell) & digit) != 0) place = cell;
      }
      // Another digit placed just now may have taken its only cell.
      if (place < 0 || !attempt.place(place, lowest_digit(digit))) return false;
      placed = true;
    }
    return true;
  }

  UnitDigits units_;
  // The cells to fill, in row-major order: empty_[depth] is filled at
  // `depth` of the search, with the digit placed_[depth].
  std::array<int, kCells> empty_{};
  int empty_count_ = 0;
  std::array<bool, kCells> searched_{};
  std::array<Digits, kCells> placed_{};
  std::array<bool, kUnits> fills_up_{};
  // A completion of the board, one digit per empty cell, and how many of
  // the cells filled so far agree with it.
  std::array<Digits, kCells> witness_{};
  int witness_agrees_ = 0;
  long steps_since_print_ = 0;
  // The printed text of `sudoku`, and the first depth whose cell has
  // changed since the last print.
  BoardText text_{kSolvedHeader, sudoku};
  int unprinted_from_ = 0;
};

}  // namespace

void watch_search(void (*watch)()) { search_watch = watch; }

void solvesudoku(int row, int col) {
  if (row >= kSize) {
    display();
    return;
  }
  CompletionSearch(row, col).run();
}

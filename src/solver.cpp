// The solver: backtracking over the empty cells in row-major order, values
// ascending, printing every completion it reaches, just as the plain search
// that tries every value in every cell prints them.
//
// The plain search can spend minutes in branches that hold no completion.
// This one first counts the board's completions, up to two, with the quick
// counter of completions.h: a board with none prints nothing, and a board
// with one prints it at once. Otherwise it walks the plain search's order,
// and once it has gone a while without printing, it enters a branch only
// when it knows a completion there: the one it found last, while the branch
// still agrees with it, or else one that the counter finds. A branch with
// none is skipped, and a branch with one is printed and left. While
// completions come often, it goes straight on: there, looking costs more
// than the few dead branches it would skip. It never tries a digit that a
// later cell sharing a unit has as its only one, nor one that leaves a
// later row no cell for a digit the row lacks, and it prints the last
// band, or its last two rows, from the text it printed there before
// whenever the digits above them come back as they were.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

#include "completions.h"
#include "kept_bands.h"
#include "later_rows.h"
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
        empty_units_[empty_count_] = kUnitsOf[cell];
        empty_[empty_count_++] = cell;
      }
    }
    find_units_that_fill_up();
  }

  // Whether the search ends or the output stops it, `ar` holds the last
  // completion printed (or the one being printed), and `sudoku` is as it
  // was: its cells were filled only for printing.
  ~CompletionSearch() {
    if (printed_any_) text_.read_board(ar);
    for (int depth = 0; depth < empty_count_; ++depth) cell_of(sudoku, empty_[depth]) = kEmpty;
  }
  CompletionSearch(const CompletionSearch&) = delete;
  CompletionSearch& operator=(const CompletionSearch&) = delete;

  // A board with one completion costs one count: that completion is
  // printed at once.
  void run() {
    if (empty_count_ == 0) {
      print_text();
      return;
    }
    const int found = count_completions_from(0);
    if (found == 0) return;
    if (found == 1) {
      print_witness(-1);
    } else {
      fill();
    }
  }

 private:
  // The last rows whose completions the search keeps.
  struct KeptTail {
    explicit KeptTail(int pool) : row(kKeptTailRows[pool]), kept(pool) {}
    int row;  // the first of the rows
    // The depth of the first cell of the rows, when the search fills cells
    // before them (otherwise -1).
    int depth = -1;
    KeptBands kept;  // the completions printed for each set of digits
    // Whether the search is in the rows and keeps what it prints, for which
    // digits, and from where in the pool.
    bool keeping = false;
    KeptBands::Key key;
    std::size_t from = 0;
  };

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
      if (fills_up) filling_ |= UnitSet{1} << unit;
    }
  }

  // Fills the empty cells in order, trying every open value in each, and
  // prints each completion reached. The game's hottest loop, so it keeps
  // its own stack rather than recurse.
  void fill() {
    find_later_peers();
    find_kept_tails();
    LaterRows later_rows(units_, filling_, empty_, empty_count_);
    // Where the kept rows start, in registers.
    const int band = tails_[0].depth;
    const int last_rows = tails_[1].depth;
    std::array<Digits, kCells> untried;
    int depth = 0;
    untried[depth] = digits_to_try(depth);
    for (;;) {
      if (untried[depth] == 0) {
        if (depth == band) keep_tail_completions(tails_[0]);
        if (depth == last_rows) keep_tail_completions(tails_[1]);
        if (depth == 0) return;
        --depth;
        units_.remove(empty_units_[depth], placed_[depth]);
        later_rows.take_back(depth, placed_[depth]);
        continue;
      }
      const Digits digit = untried[depth] & -untried[depth];
      untried[depth] &= untried[depth] - 1;
      if (!later_rows.place(depth, digit)) continue;
      place(depth, digit);
      if (depth + 1 == empty_count_) {
        print_completion();
      } else if (worth_entering(depth)) {
        ++depth;
        const bool known = (depth == band && print_known_tail(tails_[0])) ||
                           (depth == last_rows && print_known_tail(tails_[1]));
        untried[depth] = known ? 0 : digits_to_try(depth);
        continue;
      }
      units_.remove(empty_units_[depth], digit);
      later_rows.take_back(depth, digit);
    }
  }

  // The completions of the last rows from a row on depend only on the
  // digits that stand in the columns and in the last band's boxes when the
  // search comes to that row: the rows from it on hold only givens then.
  // So the search keeps the completions of those rows that it printed for
  // each set of such digits, and prints them again when the same set comes
  // back, rather than search the rows again: a board with many completions
  // comes back to the same set many times.
  // The rows are kept as printed, which needs each cell at its place in the
  // text.
  void find_kept_tails() {
    if (!text_.narrow()) return;
    for (KeptTail& tail : tails_) {
      const int start = tail.row * kSize;
      for (int depth = 1; depth < empty_count_ && tail.depth < 0; ++depth) {
        if (empty_[depth - 1] < start && empty_[depth] >= start) tail.depth = depth;
      }
    }
    // With no cell to fill in the row between, both would start alike.
    if (tails_[1].depth == tails_[0].depth) tails_[1].depth = -1;
  }

  // Prints the completions of the rows of `tail` when they are known for
  // the digits in the units now, and says whether they were. Otherwise the
  // search of those rows that follows keeps what it prints.
  bool print_known_tail(KeptTail& tail) {
    tail.key = KeptBands::key_of(units_);
    const auto [first, end] = tail.kept.find(tail.key);
    if (first == nullptr) {
      tail.keeping = true;
      tail.from = tail.kept.pool().size();
      return false;
    }
    if (first == end) return true;
    // The cells before the rows print as placed; the rows' text is set
    // from each completion kept, and so no longer shows what is placed.
    update_text(tail.depth);
    const std::size_t size = text_.rows_from(tail.row).size();
    for (const char* completion = first; completion != end; completion += size) {
      text_.set_rows_from(tail.row, completion);
      print_text();
    }
    unprinted_from_ = tail.depth;
    return true;
  }

  // Keeps the completions of the rows of `tail`, when the search keeps them
  // and has printed them all now.
  static void keep_tail_completions(KeptTail& tail) {
    if (!tail.keeping) return;
    tail.keeping = false;
    tail.kept.keep(tail.key, tail.from);
  }

  // The cells that the search fills after each cell and that share a unit
  // with it.
  void find_later_peers() {
    for (int depth = 0; depth < empty_count_; ++depth) {
      LaterPeers& later = later_peers_[depth];
      for (const int peer : kPeersOf[empty_[depth]]) {
        if (peer > empty_[depth] && searched_[peer]) later.units[later.count++] = kUnitsOf[peer];
      }
    }
  }

  // The digits open at `depth` that leave each later peer a digit: one that
  // a later peer has as its only digit would leave it none, and the plain
  // search would find no completion past it.
  [[nodiscard]] Digits digits_to_try(int depth) const {
    const LaterPeers& later = later_peers_[depth];
    Digits last_of_a_peer = 0;
    for (int i = 0; i < later.count; ++i) {
      const Digits open = units_.open_in(later.units[i]);
      last_of_a_peer |= (open & (open - 1)) == 0 ? open : 0;
    }
    return units_.open_in(empty_units_[depth]) & ~last_of_a_peer;
  }

  // Whether to go on past the cell just filled at `depth`. The search goes
  // straight on while completions come often. Once it has gone long without
  // printing one, it enters a branch only when it knows a completion there.
  bool worth_entering(int depth) {
    if (witness_agrees_ > depth) witness_agrees_ = depth;
    if (++steps_since_print_ <= kPatience) return true;
    const bool known = witness_agrees_ == depth && witness_[depth] == placed_[depth];
    const int found = known ? 2 : count_completions_from(depth + 1);
    if (found == 0) return false;
    // The witness completes this path now: it agrees on every cell filled.
    for (int d = witness_agrees_; d <= depth; ++d) witness_[d] = placed_[d];
    witness_agrees_ = depth + 1;
    if (found == 1) {
      // Printed from the count, the branch is done with.
      print_witness(depth);
      return false;
    }
    return true;
  }

  void place(int depth, Digits digit) {
    placed_[depth] = digit;
    units_.add(empty_units_[depth], digit);
    if (depth < unprinted_from_) unprinted_from_ = depth;
  }

  // Prints the board with every empty cell filled as placed.
  void print_completion() {
    update_text(empty_count_);
    print_text();
  }

  // Brings the text in step with the cells placed up to `depth`.
  void update_text(int depth) {
    for (int d = unprinted_from_; d < depth; ++d) {
      const int cell = empty_[d];
      cell_of(sudoku, cell) = lowest_digit(placed_[d]);
      text_.update(cell / kSize, cell % kSize);
    }
    unprinted_from_ = std::max(unprinted_from_, depth);
  }

  // Prints the text as it stands, and keeps its last rows where the search
  // keeps them.
  void print_text() {
    steps_since_print_ = 0;
    printed_any_ = true;
    for (KeptTail& tail : tails_) {
      if (!tail.keeping) continue;
      const std::string_view rows = text_.rows_from(tail.row);
      std::vector<char>& pool = tail.kept.pool();
      pool.insert(pool.end(), rows.begin(), rows.end());
    }
    text_.print();
  }

  // How many completions the empty cells from `depth` on have, up to two;
  // the first one found becomes the witness.
  int count_completions_from(int depth) {
    OpenCells open;
    open.units = units_;
    for (int d = depth; d < empty_count_; ++d) {
      open.cells[open.count++] = static_cast<std::uint8_t>(empty_[d]);
    }
    open.filling = filling_;
    open.each_guess = step;
    Grid completion{};
    const int found = count_completions(open, 2, &completion);
    for (int d = depth; found > 0 && d < empty_count_; ++d) {
      witness_[d] = digit_set(completion[empty_[d]]);
    }
    return found;
  }

  // Prints the completion that the path to `depth` and then the witness
  // make.
  void print_witness(int depth) {
    for (int d = depth + 1; d < empty_count_; ++d) placed_[d] = witness_[d];
    if (depth + 1 < unprinted_from_) unprinted_from_ = depth + 1;
    print_completion();
  }

  UnitDigits units_;
  // The cells to fill, in row-major order: empty_[depth] is filled at
  // `depth` of the search, with the digit placed_[depth].
  std::array<int, kCells> empty_{};
  std::array<CellUnits, kCells> empty_units_{};  // the units of empty_[depth]
  int empty_count_ = 0;
  std::array<bool, kCells> searched_{};
  // The units of the cells filled after a cell that share a unit with it.
  struct LaterPeers {
    std::array<CellUnits, kPeers> units;
    int count = 0;
  };
  std::array<LaterPeers, kCells> later_peers_{};  // by depth
  std::array<Digits, kCells> placed_{};
  UnitSet filling_ = 0;  // the units that fill up
  // A completion of the board, one digit per empty cell, and how many of
  // the cells filled so far agree with it.
  std::array<Digits, kCells> witness_{};
  int witness_agrees_ = 0;
  long steps_since_print_ = 0;
  // The printed text of `sudoku`, and the first depth whose cell has
  // changed since the last print.
  BoardText text_{kSolvedHeader, sudoku};
  int unprinted_from_ = 0;
  bool printed_any_ = false;
  std::array<KeptTail, kKeptTails> tails_{KeptTail(0), KeptTail(1)};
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

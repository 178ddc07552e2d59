// The solver: backtracking over the empty cells in row-major order, values
// ascending, printing every completion it reaches, just as the plain search
// that tries every value in every cell prints them.
//
// A board of digits with no digit given twice, searched from its first
// empty cell, goes first to the completion engine (solver/engine_walk.h),
// which prints it when it has a few completions. The walk below takes the
// rest: boards with many completions, and boards the engine does not suit.
//
// The plain search can spend minutes in branches that hold no completion.
// This one first counts the board's completions, up to two, with the
// completion counter (grid/completions.h): a board with none prints nothing,
// and a board with one prints it at once. Otherwise it walks the plain
// search's order with these mechanisms, each in a home of its own:
// - the look-ahead (solver/look_ahead.h): once the walk has gone a while
//   without printing, it enters a branch only when it knows a completion
//   there, and prints a branch with one completion from that completion;
// - the later peers (here): it never tries a digit that a later cell sharing
//   a unit has as its only one;
// - the later rows (solver/later_rows.h): nor one that leaves a later row no
//   cell for a digit the row lacks;
// - the kept rows (solver/kept_rows.h): it prints the last band, or its last
//   two rows, from the text it printed there before whenever the digits
//   above them come back as they were;
// - the board text (solver/board_text.h): the printed board is kept as text
//   and changed one cell at a time, and goes out in one write.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/sudoku.h"
#include "grid/bits.h"
#include "grid/completions.h"
#include "solver/board_text.h"
#include "solver/engine_walk.h"
#include "solver/kept_rows.h"
#include "solver/later_rows.h"
#include "solver/look_ahead.h"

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

int& cell_of(Board& board, int cell) { return board[row_of_cell(cell)][column_of_cell(cell)]; }

class CompletionSearch {
 public:
  // The search from cell (row, col) on. The empty cells before it stay
  // empty, as the plain search leaves them.
  CompletionSearch(int row, int col) {
    for (int cell = 0; cell < kCells; ++cell) units_.add(cell, digit_set(cell_of(sudoku, cell)));
    for (int cell = cell_at(row, col); cell < kCells; ++cell) {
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
    const int found = look_ahead_.count_from(0);
    if (found == 0) return;
    if (found == 1) {
      print_witness(-1);
    } else {
      fill();
    }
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
      if (fills_up) filling_ |= UnitSet{1} << unit;
    }
  }

  // Fills the empty cells in order, trying every open value in each, and
  // prints each completion reached. The game's hottest loop, so it keeps
  // its own stack rather than recurse.
  void fill() {
    find_later_peers();
    find_kept_rows_depths();
    LaterRows later_rows(units_, filling_, empty_, empty_count_);
    // Where the kept rows start, in registers.
    const int band = kept_depth_[0];
    const int last_rows = kept_depth_[1];
    std::array<Digits, kCells> untried;
    int depth = 0;
    untried[depth] = digits_to_try(depth);
    for (;;) {
      if (untried[depth] == 0) {
        if (depth == band) kept_[0].stop_keeping();
        if (depth == last_rows) kept_[1].stop_keeping();
        if (depth == 0) return;
        --depth;
        units_.remove(empty_units_[depth], placed_[depth]);
        later_rows.take_back(depth, placed_[depth]);
        continue;
      }
      const Digits digit = lowest_member(untried[depth]);
      untried[depth] = without_lowest(untried[depth]);
      if (!later_rows.place(depth, digit)) continue;
      place(depth, digit);
      if (depth + 1 == empty_count_) {
        print_completion();
      } else if (print_witness_or_enter(depth)) {
        ++depth;
        const bool printed =
            (depth == band && printed_kept_rows(0)) || (depth == last_rows && printed_kept_rows(1));
        untried[depth] = printed ? 0 : digits_to_try(depth);
        continue;
      }
      units_.remove(empty_units_[depth], digit);
      later_rows.take_back(depth, digit);
    }
  }

  // Looks past the cell just filled at `depth`, and says whether the walk
  // goes on into the branch there. A branch with one completion is printed
  // here, from the witness, and left; a branch with none is left.
  bool print_witness_or_enter(int depth) {
    switch (look_ahead_.judge(depth)) {
      case LookAhead::Branch::kEnter:
        return true;
      case LookAhead::Branch::kOne:
        print_witness(depth);
        return false;
      case LookAhead::Branch::kNone:
        break;
    }
    return false;
  }

  // Where the walk comes to each kind of kept rows. The rows are kept as
  // printed, which needs each cell at its place in the text.
  void find_kept_rows_depths() {
    if (!text_.narrow()) return;
    for (int kind = 0; kind < kKeptRowsKinds; ++kind) {
      kept_depth_[kind] = kept_[kind].depth_in(empty_, empty_count_);
    }
    // With no cell to fill in the row between, both would start alike.
    if (kept_depth_[1] == kept_depth_[0]) kept_depth_[1] = -1;
  }

  // When the completions of the kept rows of `kind` are known for the
  // digits in the units now, prints them and says true. Otherwise says
  // false, and the walk of those rows that follows keeps what it prints.
  bool printed_kept_rows(int kind) {
    KeptRows& kept = kept_[kind];
    const auto completions = kept.look_up(units_);
    if (!completions) return false;
    const auto [first, end] = *completions;
    if (first == end) return true;
    // The cells before the rows print as placed; the rows' text is set
    // from each completion kept, and so no longer shows what is placed.
    const int depth = kept_depth_[kind];
    update_text(depth);
    const std::size_t size = text_.rows_from(kept.first_row()).size();
    for (const char* completion = first; completion != end; completion += size) {
      text_.set_rows_from(kept.first_row(), completion);
      print_text();
    }
    unprinted_from_ = depth;
    return true;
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
      last_of_a_peer |= at_most_one(open) ? open : 0;
    }
    return units_.open_in(empty_units_[depth]) & ~last_of_a_peer;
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
      text_.update(row_of_cell(cell), column_of_cell(cell));
    }
    unprinted_from_ = std::max(unprinted_from_, depth);
  }

  // Prints the text as it stands, and keeps its last rows where the walk
  // keeps them.
  void print_text() {
    look_ahead_.printed();
    printed_any_ = true;
    for (KeptRows& kept : kept_) kept.add_printed(text_);
    text_.print();
  }

  // Prints the completion that the path to `depth` and then the witness
  // make.
  void print_witness(int depth) {
    for (int d = depth + 1; d < empty_count_; ++d) placed_[d] = look_ahead_.witness(d);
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
  // Reads the walk's state above as it stands.
  LookAhead look_ahead_{units_, filling_, empty_, empty_count_, placed_};
  // The printed text of `sudoku`, and the first depth whose cell has
  // changed since the last print.
  BoardText text_{kSolvedHeader, sudoku};
  int unprinted_from_ = 0;
  bool printed_any_ = false;
  // The completions of the last rows that the walk keeps, and the depth at
  // which it comes to them (-1 when it keeps none).
  std::array<KeptRows, kKeptRowsKinds> kept_{KeptRows(0), KeptRows(1)};
  std::array<int, kKeptRowsKinds> kept_depth_{-1, -1};
};

}  // namespace

void solvesudoku(int row, int col) {
  if (row >= kSize) {
    display();
    return;
  }
  if (printed_through_engine(row, col)) return;
  CompletionSearch(row, col).run();
}

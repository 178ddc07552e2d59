// Times the game's solver against the plain search on the same boards, in
// one run, and prints how many times faster the game's solver is.
//
//   make bench
//
// Both print into a buffer that throws the output away, so that the figures
// are the search and the formatting, not a terminal.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bounded_output.h"
#include "plain_search.h"
#include "sudoku.h"

namespace {

// Hard for a search that fills the cells in reading order, values
// ascending: each has one completion, which the plain search reaches only
// after millions of steps. Dots are empty cells. The first two were made
// against such a search; the others are well-known hard puzzles turned,
// mirrored or transposed, and relabelled so that the completion's first row
// reads 9 8 7 6 5 4 3 2 1, the order that such a search tries last.
const std::vector<std::string> kHardPuzzles = {
    "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9",
    "12.3....435....1....4........54..2..6...7.........8.9...31..5.......9.7.....6...8",
    "..7.......543.....6...8.9......28.......6.1...2.5...4..75....3.1....28..........7",
    "9..........13....8.5....69..7...6.3...8.2.......13......4.1...2.....576.......9..",
    "..7...3...1......73......4.5....1....4..9...6..23..8....85..2...3..6...94....7.8.",
    "9.....3...5.7...4...2.....8.6.5.1.......37......4...5...3...2...7...6.1.8.......9",
};

// 895,916 completions.
const std::string kManyCompletions =
    ".......12........3..23..4....1....5...6...7...8..9....4.5....6..7.6.........8....";

const std::string kEmptyPuzzle(kCells, '.');
constexpr long kEmptyPuzzleBoards = 200'000;

void load(const std::string& puzzle) {
  for (int k = 0; k < kCells; ++k) {
    sudoku[k / kSize][k % kSize] = puzzle[k] == '.' ? kEmpty : puzzle[k] - '0';
  }
}

struct Run {
  double seconds;     // for one search
  long long printed;  // bytes printed by one search
};

// Runs `solve` on `puzzle` until a second has passed, and at least once.
Run time_search(void (*solve)(int, int), const std::string& puzzle, long long byte_limit) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int runs = 0;
  long long printed = 0;
  double elapsed = 0;
  do {
    load(puzzle);
    BoundedOutput output(byte_limit);
    std::streambuf* const saved = std::cout.rdbuf(&output);
    try {
      solve(0, 0);
    } catch (const BoundedOutput::Full&) {
    }
    std::cout.rdbuf(saved);
    std::cout.clear();
    printed = output.taken();
    ++runs;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 1.0);
  return {elapsed / runs, printed};
}

std::string readable(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
  }
  return text;
}

void report(const std::string& what, const std::string& plain, const std::string& game,
            double ratio) {
  std::printf("%-44s %14s %14s %10.0fx\n", what.c_str(), plain.c_str(), game.c_str(), ratio);
}

void run_benchmarks() {
  std::cout.exceptions(std::ios::badbit);  // let the output's stop through
  std::printf("%-44s %14s %14s %11s\n", "search", "plain", "game", "faster");

  double plain_total = 0;
  double game_total = 0;
  for (const std::string& puzzle : kHardPuzzles) {
    const Run plain = time_search(plain::solvesudoku, puzzle, 0);
    const Run game = time_search(solvesudoku, puzzle, 0);
    if (plain.printed != game.printed) throw std::logic_error("the searches disagree");
    plain_total += plain.seconds;
    game_total += game.seconds;
    report("hard " + puzzle.substr(0, 20) + "...", readable(plain.seconds), readable(game.seconds),
           plain.seconds / game.seconds);
  }
  report("(a) hard puzzles, in total", readable(plain_total), readable(game_total),
         plain_total / game_total);

  const Run plain_many = time_search(plain::solvesudoku, kManyCompletions, 0);
  const Run game_many = time_search(solvesudoku, kManyCompletions, 0);
  report("(b) 895,916 completions", readable(plain_many.seconds), readable(game_many.seconds),
         plain_many.seconds / game_many.seconds);

  // Every completion of the empty puzzle prints the same number of bytes.
  const long long board_bytes = 21 + kCells * 4 + kSize * 2;
  const long long limit = kEmptyPuzzleBoards * board_bytes;
  const Run plain_empty = time_search(plain::solvesudoku, kEmptyPuzzle, limit);
  const Run game_empty = time_search(solvesudoku, kEmptyPuzzle, limit);
  const double plain_rate = double(plain_empty.printed) / board_bytes / plain_empty.seconds;
  const double game_rate = double(game_empty.printed) / board_bytes / game_empty.seconds;
  report("(c) empty puzzle, boards per second", std::to_string(long(plain_rate)),
         std::to_string(long(game_rate)), game_rate / plain_rate);
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  try {
    run_benchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

// The game from the start banner to the verdict, one stage after another.
#include "game/game.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "board/board.h"
#include "board/sudoku.h"
#include "game/console.h"
#include "game/play.h"
#include "game/puzzle_input.h"

namespace {

constexpr int kTypePuzzle = 1;
constexpr int kStoredPuzzle = 2;

void print_start_banner() {
  std::cout << "!!!!!!!!!!!!WELCOME TO THE GAME!!!!!!!!!!\n\n"
               "##########    SUDOKU: KALVENTO    ############\n\n"
               "YOU HAVE TWO CHOICES EITHER YOU ENTER YOUR OWN INCOMPLETE SUDOKU OR ASK THE "
               "PROGRAM TO GENERATE THE SAME "
               "\nPRESS 1 TO ENTER YOUR OWN INCOMPLETE SUDOKU "
               "\nPRESS 2 TO ASK PROGRAM TO GENERATE AN INCOMPLETE SUDOKU\n";
}

// Reads the 81 cells of a typed puzzle into `sudoku`, row by row. False when
// standard input ends first.
bool read_typed_puzzle() {
  for (auto& row : sudoku) {
    for (int& cell : row) {
      const auto number = read_number();
      if (!number) return false;
      cell = *number;
    }
  }
  return true;
}

// Makes every write to standard output that fails throw, while it lives, so
// that the game stops wherever the write happens: at a question, or deep in
// the search.
class FailedOutputThrows {
 public:
  FailedOutputThrows() : saved_(std::cout.exceptions()) {
    std::cout.exceptions(saved_ | std::ios::badbit);
  }
  ~FailedOutputThrows() {
    // Setting a mask that includes badbit on a bad stream throws; a harness
    // that set one itself keeps it.
    if (std::cout.exceptions() != saved_) std::cout.exceptions(saved_);
  }
  FailedOutputThrows(const FailedOutputThrows&) = delete;
  FailedOutputThrows& operator=(const FailedOutputThrows&) = delete;

 private:
  std::ios::iostate saved_;
};

int play_stages() {
  print_start_banner();
  const auto choice = read_number();
  if (!choice) return kExitPlayed;

  if (*choice == kTypePuzzle) {
    std::cout << "\nEnter the desired sudoku and enter 0 for unknown entries\n";
    if (!read_typed_puzzle()) return kExitPlayed;
    if (!accept_typed_puzzle()) return kExitPlayed;
  } else if (*choice == kStoredPuzzle) {
    const auto level = ask_level();
    if (!level) return kExitPlayed;
    if (!load_stored_puzzle(*level)) return kExitBadPuzzleFile;
  }

  std::cout << "THE INCOMPLETE SUDOKU :-\n\n";
  print_board(sudoku, &temp);
  user_Solve_Sudoku();
  if (input_ended()) return kExitPlayed;

  solvesudoku(0, 0);
  std::cout << "\n";
  if (check == 0) give_verdict();
  return kExitPlayed;
}

}  // namespace

int play_game() {
  int reason = 0;
  {
    const FailedOutputThrows failed_output_throws;
    try {
      const int status = play_stages();
      // What is still buffered must reach its place before the game says
      // it ran to its end.
      std::cout.flush();
      return status;
    } catch (const std::ios::failure&) {
      // The write that failed set errno; nothing since made a system call.
      reason = errno;
    }
  }
  // Standard error is tied to the output that failed: it is written only
  // once that output throws no more.
  std::cerr << "sudoku: standard output could not be written";
  if (reason != 0) std::cerr << ": " << std::strerror(reason);
  std::cerr << '\n';
  return kExitCannotWrite;
}

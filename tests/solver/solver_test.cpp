#include <fstream>
#include <string>

#include "support/game_console.h"
#include "support/puzzles.h"

namespace {

constexpr char kSolvedHeader[] = "\nTHE SOLVED SUDOKU \n\n";

std::string completion(std::string_view board) { return kSolvedHeader + printed_board(board); }

int completions_in(const std::string& printed) {
  int count = 0;
  for (auto at = printed.find(kSolvedHeader); at != std::string::npos;
       at = printed.find(kSolvedHeader, at + 1)) {
    ++count;
  }
  return count;
}

using SolverTest = GameConsoleTest;

TEST_F(SolverTest, OneCompletionIsPrintedOnceAndKept) {
  set_board(sudoku, kUniquePuzzle);
  solvesudoku(0, 0);
  EXPECT_EQ(printed(), completion(kUniqueSolution));
  EXPECT_EQ(board_text(ar), kUniqueSolution);
  EXPECT_EQ(board_text(sudoku), kUniquePuzzle);
}

TEST_F(SolverTest, EveryCompletionIsPrintedSmallestFirstAndTheLastIsKept) {
  set_board(sudoku, kTwoWayPuzzle);
  solvesudoku(0, 0);
  EXPECT_EQ(printed(), completion(kTwoWayFirst) + completion(kTwoWaySecond));
  EXPECT_EQ(board_text(ar), kTwoWaySecond);
  EXPECT_EQ(board_text(sudoku), kTwoWayPuzzle);
}

TEST_F(SolverTest, NoCompletionPrintsNothingAndKeepsNothing) {
  set_board(sudoku, kDeadEndPuzzle);
  solvesudoku(0, 0);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(board_text(ar), std::string(kCells, '.'));
  EXPECT_EQ(board_text(sudoku), kDeadEndPuzzle);
}

TEST_F(SolverTest, AFullBoardIsPrintedOnceEvenWhenItBreaksTheRules) {
  const std::string ones(kCells, '1');
  set_board(sudoku, ones);
  solvesudoku(0, 0);
  EXPECT_EQ(printed(), completion(ones));
  EXPECT_EQ(board_text(ar), ones);
}

TEST_F(SolverTest, GivensAreNeverTested) {
  // Only the top-right cell is empty, its column holds 1 to 8, and the other
  // givens are two 5s beside each other and 10s: the 9 still goes in.
  set_board(sudoku,
            "55...............................................................................");
  for (int col = 2; col < kSize - 1; ++col) sudoku[0][col] = 10;
  for (int row = 1; row < kSize; ++row) sudoku[row][kSize - 1] = row;
  for (int row = 1; row < kSize; ++row) {
    for (int col = 0; col < kSize - 1; ++col) sudoku[row][col] = 10;
  }
  solvesudoku(0, 0);
  EXPECT_EQ(completions_in(printed()), 1);
  EXPECT_EQ(ar[0][kSize - 1], 9);
  EXPECT_EQ(sudoku[0][kSize - 1], kEmpty);
}

TEST_F(SolverTest, DisplayAndNavigateWorkOnTheirOwn) {
  set_board(sudoku, kTwoWayPuzzle);
  display();  // prints the board as it stands, empty cells and all
  EXPECT_EQ(printed(), completion(kTwoWayPuzzle));
  EXPECT_EQ(board_text(ar), kTwoWayPuzzle);

  // From the last cell, the board is complete as it stands.
  navigate(kSize - 1, kSize - 1);
  EXPECT_EQ(printed(), completion(kTwoWayPuzzle) + completion(kTwoWayPuzzle));
  // From the end of the first row, on to the second row: both completions.
  navigate(0, kSize - 1);
  EXPECT_EQ(printed(), completion(kTwoWayPuzzle) + completion(kTwoWayPuzzle) +
                           completion(kTwoWayFirst) + completion(kTwoWaySecond));
  EXPECT_EQ(board_text(sudoku), kTwoWayPuzzle);
}

TEST_F(SolverTest, UnitChecksFindAValueInTheirUnitOnly) {
  set_board(sudoku, kUniquePuzzle);
  EXPECT_EQ(checkrow(0, 5), 0);
  EXPECT_EQ(checkrow(0, 1), 1);
  EXPECT_EQ(checkcolumn(0, 8), 0);
  EXPECT_EQ(checkcolumn(0, 2), 1);
  EXPECT_EQ(checkgrid(1, 1, 9), 0);  // the 9 at row 2, column 1
  EXPECT_EQ(checkgrid(1, 1, 7), 1);
  EXPECT_EQ(checkgrid(4, 7, 3), 0);  // the 3 at row 3, column 8
}

TEST_F(SolverTest, EachStoredPuzzleHasExactlyOneCompletion) {
  for (int level = 1; level <= 3; ++level) {
    std::ifstream file(game_puzzle_file(level));
    reset_game();
    ASSERT_EQ(read_puzzle(file, sudoku), std::nullopt);
    const std::string before = printed();
    solvesudoku(0, 0);
    EXPECT_EQ(completions_in(printed().substr(before.size())), 1) << "level " << level;
  }
}

}  // namespace

/*
 * Plays the player's menu, user_Solve_Sudoku, on typed input and then checks the verdict on a
 * board. The puzzle stays in sudoku while entries go into temp, and check goes from 1 to 0 once a
 * value is stored. Each menu test compares the printed text, the boards or check after the loop
 * has returned, either on choice 2 or at the end of the input. The verdict tests set both boards
 * directly and need no input.
 */
#include "support/game_console.h"
#include "support/puzzles.h"

namespace {

constexpr char kMenu[] =
    "Press 1 to enter a value in the unsolved sudoku \nPress 2 to get the solution of the sudoku\n";
constexpr char kAskCell[] =
    "Enter row number and column number at which you wish to make an entry\n";
constexpr char kAskValue[] = "Enter element to enter\n";

// The player's menu on kUniquePuzzle, whose givens include row 1, column 1
// (5) and row 9, column 9 (9); row 1, column 3 and row 9, column 1 are empty.
class PlayerLoopTest : public GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    set_board(sudoku, kUniquePuzzle);
    copy_board(sudoku, temp);
  }

  // temp as set_board reads it, with `cells` written over the puzzle.
  static std::string puzzle_with(std::initializer_list<std::pair<int, char>> cells) {
    // Indexes run row by row from 0: row 1, column 3 is 2, and row 9, column 1 is 72.
    std::string text = kUniquePuzzle;
    for (const auto& [index, value] : cells) text[index] = value;
    return text;
  }
};

TEST_F(PlayerLoopTest, SolutionFirstStoresNothing) {
  type("2");
  user_Solve_Sudoku();
  EXPECT_EQ(printed(), kMenu);
  EXPECT_EQ(check, 1);
  // The loop returned on reading the 2 and did not try to read past it.
  EXPECT_FALSE(input_ended());
}

TEST_F(PlayerLoopTest, StoresAValueInAnEmptyCellAndShowsTheBoard) {
  // Read as choice 1, row 1, column 3, value 4, then choice 2 to leave.
  type("1 1 3 4 2");
  user_Solve_Sudoku();
  const std::string board = puzzle_with({{2, '4'}});
  EXPECT_EQ(board_text(temp), board);
  EXPECT_EQ(printed(), std::string(kMenu) + kAskCell + kAskValue + printed_board(board) + kMenu);
  EXPECT_EQ(check, 0);
  EXPECT_EQ(board_text(sudoku), kUniquePuzzle);
}

TEST_F(PlayerLoopTest, RefusesAGivenAndReadsNoValue) {
  // No value is asked for after a refusal, so the 2 is the next menu choice. The message puts row
  // and column side by side, hence 99.
  type("1 9 9 2");
  user_Solve_Sudoku();
  EXPECT_EQ(printed(), std::string(kMenu) + kAskCell + "Cannot alter the entry at 99\n" + kMenu);
  EXPECT_EQ(board_text(temp), kUniquePuzzle);
  EXPECT_EQ(check, 1);
}

TEST_F(PlayerLoopTest, RefusesACellOffTheBoardAsAGiven) {
  // The last pair holds the ends of the int range: taking 1 from the column would overflow, so the
  // range must be checked before an index is worked out.
  for (const char* cell : {"0 5", "10 1", "5 0", "1 10", "-1 3", "2147483647 -2147483648"}) {
    reset_game();
    set_board(sudoku, kUniquePuzzle);
    copy_board(sudoku, temp);
    // The 3 after the cell is a menu choice, ignored, not a value.
    type(std::string("1 ") + cell + " 3 2");
    // The text printed for earlier cells is still there, so only what follows this point is
    // compared.
    const std::size_t before = printed().size();
    user_Solve_Sudoku();
    std::string numbers = cell;
    // The message has no space between the numbers: "10 1" is shown as 101.
    numbers.erase(numbers.find(' '), 1);
    // The second menu after the refusal is the answer to the ignored 3.
    EXPECT_EQ(printed().substr(before), std::string(kMenu) + kAskCell +
                                            "Cannot alter the entry at " + numbers + "\n" + kMenu +
                                            kMenu)
        << cell;
    EXPECT_EQ(board_text(temp), kUniquePuzzle) << cell;
    EXPECT_EQ(check, 1) << cell;
  }
}

TEST_F(PlayerLoopTest, TheLastValueInACellStaysAndZeroEmptiesIt) {
  // Row 1, column 3 takes 7 and then 8, so a cell the player filled does not become a given. Row
  // 9, column 1 takes 3 and is emptied by 0, while check stays 0.
  type("1 1 3 7  1 1 3 8  1 9 1 3  1 9 1 0 2");
  user_Solve_Sudoku();
  EXPECT_EQ(board_text(temp), puzzle_with({{2, '8'}}));
  EXPECT_EQ(check, 0);
}

TEST_F(PlayerLoopTest, StoresAnyNumberAsItIs) {
  type("1 1 3 -38 2");
  user_Solve_Sudoku();
  // The menu sets no limit of 1 to 9 on a value; it is the verdict that turns such a board down.
  EXPECT_EQ(temp[0][2], -38);
}

TEST_F(PlayerLoopTest, IgnoresOtherChoicesAndWordsThatAreNoNumbers) {
  // The 7 and the 0 are read as choices and each bring the menu again, which makes three menus
  // before the cell is asked for. The words x, 1.5, one and four are skipped wherever a number is
  // awaited.
  type("7 0 x 1.5 1 one 1 3 four 4 2");
  user_Solve_Sudoku();
  EXPECT_EQ(printed(), std::string(kMenu) + kMenu + kMenu + kAskCell + kAskValue +
                           printed_board(puzzle_with({{2, '4'}})) + kMenu);
}

TEST_F(PlayerLoopTest, EndsWhereverTheInputEnds) {
  // None of these holds the 2 that leaves the menu, so only the end of the input can stop the
  // loop.
  for (const char* typed : {"", "1", "1 1", "1 1 3", "1 1 3 4", "9"}) {
    reset_game();
    set_board(sudoku, kUniquePuzzle);
    copy_board(sudoku, temp);
    // The run before left std::cin at its end, and nothing more can be read until that state is
    // cleared.
    std::cin.clear();
    type(typed);
    user_Solve_Sudoku();
    EXPECT_TRUE(input_ended()) << '"' << typed << '"';
  }
}

// --- Verdict --------------------------------------------------------------------

struct VerdictCase {
  const char* name;
  const char* puzzle;
  const char* board;
  bool completion;
};

class VerdictTest : public GameConsoleTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, ABoardIsRightWhenItIsACompletionOfThePuzzle) {
  // The puzzle has to be in sudoku, as is_completion is passed only the player's board.
  set_board(sudoku, GetParam().puzzle);
  set_board(temp, GetParam().board);
  EXPECT_EQ(is_completion(temp), GetParam().completion);
  give_verdict();
  EXPECT_EQ(printed(), GetParam().completion
                           ? "CONGRATULATIONS!!!!! :) :) YOUR SOLUTION IS CORRECT!!\n\n\n"
                           : "SORRY!!! YOUR SOLUTION IS INCORRECT!!!!!!!!!!! \n");
}

// OneWrongDigit ends row 9 in 97 where the solution has 79: the row and its box still hold each
// digit once, but columns 8 and 9 do not. A puzzle with two completions accepts either, so the
// verdict cannot rest on comparing with one stored solution.
INSTANTIATE_TEST_SUITE_P(
    Boards, VerdictTest,
    ::testing::Values(
        VerdictCase{"Solved", kUniquePuzzle, kUniqueSolution, true},
        VerdictCase{
            "OneWrongDigit", kUniquePuzzle,
            "534678912672195348198342567859761423426853791713924856961537284287419635345286197",
            false},
        VerdictCase{
            "CellsLeftEmpty", kUniquePuzzle,
            "534678912672195348198342567859761423426853791713924856961537284287419635345286..9",
            false},
        VerdictCase{
            "AGivenChanged", kUniquePuzzle,
            "634678912672195348198342567859761423426853791713924856961537284287419635345286179",
            false},
        VerdictCase{"FirstOfTwoCompletions", kTwoWayPuzzle, kTwoWayFirst, true},
        VerdictCase{"SecondOfTwoCompletions", kTwoWayPuzzle, kTwoWaySecond, true},
        VerdictCase{
            "NoCompletion", kDeadEndPuzzle,
            "123456789........9...............................................................",
            false}),
    [](const auto& info) { return std::string(info.param.name); });

using VerdictValueTest = GameConsoleTest;

TEST_F(VerdictValueTest, AValueOutsideTheDigitsIsNeverRight) {
  set_board(sudoku, kTwoWayPuzzle);
  set_board(temp, kTwoWayFirst);
  // The rest of the board is a right completion, so this one cell, row 4, column 6, must be what
  // fails it.
  temp[3][5] = 10;
  EXPECT_FALSE(is_completion(temp));
}

}  // namespace

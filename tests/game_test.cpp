#include <string>

#include "game_console.h"
#include "puzzles.h"

namespace {

constexpr char kBanner[] =
    "!!!!!!!!!!!!WELCOME TO THE GAME!!!!!!!!!!\n\n"
    "##########    SUDOKU: KALVENTO    ############\n\n"
    "YOU HAVE TWO CHOICES EITHER YOU ENTER YOUR OWN INCOMPLETE SUDOKU OR ASK THE PROGRAM TO "
    "GENERATE THE SAME \nPRESS 1 TO ENTER YOUR OWN INCOMPLETE SUDOKU \n"
    "PRESS 2 TO ASK PROGRAM TO GENERATE AN INCOMPLETE SUDOKU\n";
constexpr char kAskPuzzle[] = "\nEnter the desired sudoku and enter 0 for unknown entries\n";
constexpr char kAskLevel[] =
    "\nplease enter the difficulty level\npress 1 : EASY\npress 2: MEDIUM\npress 3: DIFFICULT\n\n";
constexpr char kIncomplete[] = "THE INCOMPLETE SUDOKU :-\n\n";
constexpr char kMenu[] =
    "Press 1 to enter a value in the unsolved sudoku \nPress 2 to get the solution of the sudoku\n";

// A puzzle as the player types it, 0 for an empty cell.
std::string typed(std::string_view puzzle) {
  std::string text;
  for (const char c : puzzle) text += std::string(1, c == '.' ? '0' : c) + ' ';
  return text;
}

struct EndCase {
  const char* name;
  std::string typed;
  std::string printed;
};

class InputEndTest : public GameConsoleTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(InputEndTest, TheGameEndsAtOnceAndQuietly) {
  type(GetParam().typed);
  EXPECT_EQ(play_game(), kExitPlayed);
  EXPECT_EQ(printed(), GetParam().printed);
}

const std::string kEmptyPuzzleShown = kIncomplete + printed_board(std::string(kCells, '.'));

INSTANTIATE_TEST_SUITE_P(
    Reads, InputEndTest,
    ::testing::Values(EndCase{"AtTheStartChoice", "", kBanner},
                      EndCase{"InsideTheTypedPuzzle", "1 " + typed(kUniquePuzzle).substr(0, 80),
                              std::string(kBanner) + kAskPuzzle},
                      EndCase{"AtTheLevel", "2 ", std::string(kBanner) + kAskLevel},
                      EndCase{"AtTheMenu", "3", kBanner + kEmptyPuzzleShown + kMenu}),
    [](const auto& info) { return std::string(info.param.name); });

using GameTest = GameConsoleTest;

TEST_F(GameTest, ARejectedPuzzleEndsTheGameAfterSayingSo) {
  std::string puzzle(kCells, '.');
  puzzle[0] = puzzle[kCells - kSize] = '5';  // top and bottom of the first column
  type("1 " + typed(puzzle) + "2");
  EXPECT_EQ(play_game(), kExitPlayed);
  EXPECT_EQ(printed(), std::string(kBanner) + kAskPuzzle + "The Sudoku entered is incorrect\n");
}

TEST_F(GameTest, AGameWithoutEntriesEndsWithoutAVerdict) {
  type("1 " + typed(kUniquePuzzle) + "2");
  EXPECT_EQ(play_game(), kExitPlayed);
  EXPECT_EQ(printed(), std::string(kBanner) + kAskPuzzle + kIncomplete +
                           printed_board(kUniquePuzzle) + kMenu + "\nTHE SOLVED SUDOKU \n\n" +
                           printed_board(kUniqueSolution) + "\n");
  EXPECT_EQ(board_text(temp), kUniquePuzzle);
}

}  // namespace

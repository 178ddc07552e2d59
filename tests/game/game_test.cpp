/*
 * Runs play_game from its banner to its end and compares everything it prints with texts spelled
 * out here. The first tests feed it input that stops early, a puzzle that breaks the rules, and a
 * game without entries. The last ones put a FullDisk behind std::cout, which fails after a set
 * number of bytes, and check that the game stops at that write with its own exit status and a
 * message on std::cerr.
 */
#include <cerrno>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "support/game_console.h"
#include "support/puzzles.h"

namespace {

// These texts are compared byte for byte, spaces before line ends included, so a change to the
// game's wording has to be made here too.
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
  // Each cell becomes two characters, so "53." is typed as "5 3 0 ".
  for (const char c : puzzle) text += std::string(1, c == '.' ? '0' : c) + ' ';
  return text;
}

// Here typed is all the input there is, and printed is all the output up to the read that finds
// nothing.
struct EndCase {
  const char* name;
  std::string typed;
  std::string printed;
};

class InputEndTest : public GameConsoleTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(InputEndTest, TheGameEndsAtOnceAndQuietly) {
  type(GetParam().typed);
  // Running out of input is a normal end, with the same status as a finished game.
  EXPECT_EQ(play_game(), kExitPlayed);
  EXPECT_EQ(printed(), GetParam().printed);
}

// A start choice of 3 is neither of the two offered: the game goes on with the empty board and
// shows it before the menu.
const std::string kEmptyPuzzleShown = kIncomplete + printed_board(std::string(kCells, '.'));

// The 80 characters kept of the typed puzzle are 40 of its 81 cells, so the input ends in the
// middle of reading the board.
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
  // Indexes 0 and 72: two 5s in one column, though in different rows and boxes.
  puzzle[0] = puzzle[kCells - kSize] = '5';  // top and bottom of the first column
  // The 2 would ask for the solution, but the expected text has no menu after the rejection, so it
  // must have no effect.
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
  // The solution was printed, yet temp still holds the puzzle as typed.
  EXPECT_EQ(board_text(temp), kUniquePuzzle);
}

// Standard output that takes `room` bytes and then fails as a full disk
// does, counting every write tried after that.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  [[nodiscard]] int writes_after_failing() const { return writes_after_failing_; }

 protected:
  // Called for a single character. An eof argument brings no character to write and counts as
  // success; a character that finds no room returns eof, which makes the stream bad.
  int_type overflow(int_type c) override {
    return traits_type::eq_int_type(c, traits_type::eof()) || take(1) == 1 ? traits_type::not_eof(c)
                                                                           : traits_type::eof();
  }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
    return take(count);
  }

 private:
  std::streamsize take(std::streamsize count) {
    // Tested before failed_ can be set below, so the write that fails is not counted, only those
    // tried after it.
    if (failed_) ++writes_after_failing_;
    const auto taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(taken);
    // With 3 bytes of room, a write of 5 takes 3 and returns 3; the short count is how the stream
    // learns of the failure.
    if (taken < count) {
      failed_ = true;
      // The expected message ends in the system's text for this error, so errno has to be set as a
      // real failed write would set it.
      errno = ENOSPC;
    }
    return taken;
  }

  std::size_t room_;
  bool failed_ = false;
  int writes_after_failing_ = 0;
};

struct FullDiskCase {
  const char* name;
  std::size_t room;  // bytes written before the disk is full
  std::string typed;
};

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

// The game stops at the write that fails, whatever it was doing: it tries no
// other write, reads no more input, and says why on standard error.
TEST_P(FullDiskTest, AFailedWriteEndsTheGameAtOnce) {
  // This test does not use the GameConsoleTest fixture, so it resets the game and swaps the stream
  // buffers itself.
  reset_game();
  FullDisk disk(GetParam().room);
  // The added numbers are a marker after the case's own input, to show whether the game read on.
  std::istringstream input(GetParam().typed + " 1 1 1 9 2");
  std::ostringstream errors;
  std::streambuf* const saved_in = std::cin.rdbuf(input.rdbuf());
  std::streambuf* const saved_out = std::cout.rdbuf(&disk);
  std::streambuf* const saved_errors = std::cerr.rdbuf(errors.rdbuf());
  const int status = play_game();
  // Taken before the buffers go back, as that clears the bad state.
  const bool output_bad = std::cout.bad();
  // The three streams outlive this test and its local buffers, so they must not be left pointing
  // at them.
  std::cin.rdbuf(saved_in);  // each clears its stream's state
  std::cout.rdbuf(saved_out);
  std::cerr.rdbuf(saved_errors);

  EXPECT_EQ(status, kExitCannotWrite);
  EXPECT_TRUE(output_bad);
  EXPECT_EQ(disk.writes_after_failing(), 0);
  EXPECT_EQ(errors.str(),
            "sudoku: standard output could not be written: No space left on device\n");
  std::string unread;
  std::getline(input, unread);
  // The marker is ten characters long. Only the end is compared, as a game that stops at the
  // banner leaves its own input unread as well.
  EXPECT_EQ(unread.substr(unread.size() - 10), " 1 1 1 9 2") << "the game read on";
}

// The empty puzzle (level 4) prints completions without end, unless its
// output fails.
INSTANTIATE_TEST_SUITE_P(Writes, FullDiskTest,
                         ::testing::Values(FullDiskCase{"AtTheBanner", 0, "2 4 2"},
                                           FullDiskCase{"InTheMenu", 1000, "2 4 2"},
                                           FullDiskCase{"InTheSearch", 100'000, "2 4 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks how one line of text becomes a puzzle and how a stream of such lines is walked. A table
 * of cases feeds read_puzzle_line, which either fills the grid and returns an empty optional, or
 * returns a message and leaves the grid alone. is_skipped_line is tried by itself, and PuzzleLines
 * then runs over a list built in memory, where numbering, skipping and faults come together.
 */
#include "puzzle_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kDigits[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr char kDots[] =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// An empty cell comes out as 0, so a puzzle read from kDots also compares equal to kDigits.
std::string text_of(const Grid& grid) {
  std::string text;
  for (const std::uint8_t value : grid) text += static_cast<char>('0' + value);
  return text;
}

// --- One line ----------------------------------------------------------------

struct LineCase {
  const char* name;
  // A std::string and not a const char*, because the nul_byte case holds a zero byte at which a C
  // string would end.
  std::string text;
  const char* puzzle;  // the puzzle read, or nullptr when the line is malformed
  const char* fault;   // part of what is said about a malformed line
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ReadPuzzleLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ReadPuzzleLineTest, ReadsAPuzzleOrSaysWhatIsWrong) {
  const LineCase& c = GetParam();
  Grid before{};
  // Sevens show up both a partly written and a cleared grid; zeros would hide the clearing.
  before.fill(7);
  Grid puzzle = before;
  const std::optional<std::string> fault = read_puzzle_line(c.text, puzzle);
  if (c.puzzle != nullptr) {
    EXPECT_EQ(fault, std::nullopt);
    EXPECT_EQ(text_of(puzzle), c.puzzle);
  } else {
    // Has to stop the test when there is no fault, since the lines below dereference it.
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    EXPECT_EQ(text_of(puzzle), text_of(before)) << "a malformed line changed the puzzle";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadPuzzleLineTest,
    testing::Values(
        LineCase{"digits", kDigits, kDigits, nullptr},
        LineCase{"dots_for_empty_cells", kDots, kDigits, nullptr},
        LineCase{"carriage_return_at_the_end", std::string(kDots) + "\r", kDigits, nullptr},
        LineCase{"one_character_short", std::string(kDots, 80), nullptr, "80 characters, not 81"},
        LineCase{"one_character_over", std::string(kDots) + "1", nullptr,
                 "82 characters, not 81"},
        LineCase{"blank_after_the_puzzle", std::string(kDots) + " ", nullptr, "82 characters"},
        LineCase{"letter_in_the_last_cell", std::string(kDots, 80) + "x", nullptr,
                 "character 81 is neither a digit nor '.'"},
        LineCase{"blank_in_the_first_cell", " " + std::string(kDots + 1), nullptr,
                 "character 1 is"},
        LineCase{"nul_byte", std::string(kDots, 40) + '\0' + std::string(kDots + 41), nullptr,
                 "character 41 is"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(IsSkippedLine, SkipsBlankLinesAndComments) {
  for (const char* text : {"", " ", "\t \r", "#", "# generated with seed 1", "#530070000"}) {
    EXPECT_TRUE(is_skipped_line(text)) << '"' << text << '"';
  }
  for (const char* text : {kDigits, " #", "x"}) {
    EXPECT_FALSE(is_skipped_line(text)) << '"' << text << '"';
  }
}

// --- A list ------------------------------------------------------------------

TEST(PuzzleLines, NumbersEachLineAsInTheListAndSkipsBlanksAndComments) {
  std::istringstream list("# three puzzles\n" + std::string(kDigits) + "\n\n" +
                          "too short\n" + std::string(kDots) + "\r\n" + "   \n" + kDigits);
  PuzzleLines lines(list);
  struct Seen {
    long number;
    bool malformed;
  };
  std::vector<Seen> seen;
  PuzzleLine line;
  while (lines.next(line)) {
    seen.push_back({line.number, line.fault.has_value()});
    if (!line.fault) {
      EXPECT_EQ(text_of(line.puzzle), kDigits) << "line " << line.number;
    }
  }
  // Must hold before the loop, which uses the same index for the four entries of `expected`.
  ASSERT_EQ(seen.size(), 4U);
  const Seen expected[] = {{2, false}, {4, true}, {5, false}, {7, false}};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].number, expected[i].number);
    EXPECT_EQ(seen[i].malformed, expected[i].malformed) << "line " << seen[i].number;
  }
}

TEST(PuzzleLines, FindsNothingInAnEmptyList) {
  std::istringstream list("");
  PuzzleLines lines(list);
  PuzzleLine line;
  EXPECT_FALSE(lines.next(line));
}

}  // namespace

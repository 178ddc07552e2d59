/*
 * Exercises the reading of puzzles that take one line each. Lines that must be accepted and lines
 * that must be refused have a fixture each, so neither test body has to branch on the kind of
 * case. The tests of PuzzleLines then join line numbers, faults and grids into strings, which lets
 * one comparison judge a whole list.
 */
#include "puzzles/puzzle_lines.h"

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

std::string text_of(const Grid& grid) {
  std::string text;
  for (const std::uint8_t value : grid) text += static_cast<char>('0' + value);
  return text;
}

// --- One line ----------------------------------------------------------------

struct GoodLine {
  const char* name;
  // May end in a carriage return, as lines of a Windows file do once split at the newline; it does
  // not count towards the 81 characters.
  std::string text;
};

void PrintTo(const GoodLine& c, std::ostream* out) { *out << c.name; }

class GoodPuzzleLineTest : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodPuzzleLineTest, ReadsThePuzzle) {
  Grid puzzle{};
  EXPECT_EQ(read_puzzle_line(GetParam().text, puzzle), std::nullopt);
  EXPECT_EQ(text_of(puzzle), kDigits);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodPuzzleLineTest,
    testing::Values(GoodLine{"digits", kDigits}, GoodLine{"dots_for_empty_cells", kDots},
                    GoodLine{"carriage_return_at_the_end", std::string(kDots) + "\r"}),
    [](const testing::TestParamInfo<GoodLine>& info) { return std::string(info.param.name); });

struct BadLine {
  const char* name;
  std::string text;
  const char* fault;  // part of what is said about the line
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class BadPuzzleLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadPuzzleLineTest, SaysWhatIsWrongAndLeavesThePuzzleAsItWas) {
  Grid before{};
  // No case writes a 7 into the first cell, so a reader that stored cells before finding the fault
  // would be noticed.
  before.fill(7);
  Grid puzzle = before;
  // An accepted line gives "no fault", which contains none of the expected parts, so the check
  // below fails without an empty optional being dereferenced.
  const std::string fault = read_puzzle_line(GetParam().text, puzzle).value_or("no fault");
  EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
  EXPECT_EQ(text_of(puzzle), text_of(before));
}

// The first three cases have the wrong length. The other three keep 81 characters, so the fault
// must name the character, counted from 1: the nul byte at index 40 is character 41.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadPuzzleLineTest,
    testing::Values(
        BadLine{"one_character_short", std::string(kDots, 80), "80 characters, not 81"},
        BadLine{"one_character_over", std::string(kDots) + "1", "82 characters, not 81"},
        BadLine{"blank_after_the_puzzle", std::string(kDots) + " ", "82 characters"},
        BadLine{"letter_in_the_last_cell", std::string(kDots, 80) + "x",
                "character 81 is neither a digit nor '.'"},
        BadLine{"blank_in_the_first_cell", " " + std::string(kDots + 1), "character 1 is"},
        BadLine{"nul_byte", std::string(kDots, 40) + '\0' + std::string(kDots + 41),
                "character 41 is"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(IsSkippedLine, SkipsBlankLinesAndComments) {
  for (const char* text : {"", " ", "\t \r", "#", "# generated with seed 1", "#530070000"}) {
    EXPECT_TRUE(is_skipped_line(text)) << '"' << text << '"';
  }
  // A '#' starts a comment only as the first character, so a blank before it makes the line one to
  // be read.
  for (const char* text : {kDigits, " #", "x"}) {
    EXPECT_FALSE(is_skipped_line(text)) << '"' << text << '"';
  }
}

// --- A list ------------------------------------------------------------------

TEST(PuzzleLines, NumbersEachLineAsInTheListAndSkipsBlanksAndComments) {
  std::istringstream list("# three puzzles\n" + std::string(kDigits) + "\n\n" + "too short\n" +
                          std::string(kDots) + "\r\n" + "   \n" + kDigits);
  PuzzleLines lines(list);
  std::vector<std::string> seen;
  PuzzleLine line;
  while (lines.next(line)) {
    seen.push_back(std::to_string(line.number) + " " + line.fault.value_or(text_of(line.puzzle)));
  }
  const std::vector<std::string> expected = {std::string("2 ") + kDigits, "4 9 characters, not 81",
                                             std::string("5 ") + kDigits,
                                             std::string("7 ") + kDigits};
  // Comparing the vectors whole checks count, order, numbers and contents together.
  EXPECT_EQ(seen, expected);
}

TEST(PuzzleLines, FindsNothingInAnEmptyList) {
  std::istringstream list("");
  PuzzleLines lines(list);
  PuzzleLine line;
  EXPECT_FALSE(lines.next(line));
}

}  // namespace

// The puzzle files the game ships, and builds in: each has one completion
// and rates as the level it is played for, so that the levels grow harder.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "grid/completions.h"
#include "logic/rater.h"
#include "puzzles/puzzle_reader.h"

namespace {

struct ShippedPuzzle {
  const char* file;
  Level level;
};

void PrintTo(const ShippedPuzzle& p, std::ostream* out) { *out << p.file; }

class ShippedPuzzleTest : public testing::TestWithParam<ShippedPuzzle> {};

TEST_P(ShippedPuzzleTest, HasOneCompletionAndRatesAsItsLevel) {
  const std::string path = std::string(SUDOKU_DATA_DIR) + "/" + GetParam().file;
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::string text;
  std::getline(file, text);
  Grid puzzle{};
  ASSERT_EQ(read_puzzle_line(text, puzzle), std::nullopt) << path;
  ASSERT_EQ(count_completions(puzzle, 2), 1) << path;
  EXPECT_EQ(level_name(rate(puzzle).level), level_name(GetParam().level)) << path;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedPuzzleTest,
                         testing::Values(ShippedPuzzle{"sudoku1.txt", Level::kEasy},
                                         ShippedPuzzle{"sudoku2.txt", Level::kMedium},
                                         ShippedPuzzle{"sudoku3.txt", Level::kDifficult}));

}  // namespace

#include "grid/completions.h"

#include <gtest/gtest.h>

#include <string>

#include "support/puzzles.h"

namespace {

struct CountCase {
  const char* name;
  std::string puzzle;
  int limit;
  int expected;
};

class CountCompletionsTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountCompletionsTest, CountsUpToTheLimit) {
  const CountCase& c = GetParam();
  EXPECT_EQ(count_completions(grid_of(c.puzzle), c.limit), c.expected);
}

const std::string kEmptyGrid(kCells, '.');
const std::string kRepeatedDigit = "11" + std::string(kCells - 2, '.');

INSTANTIATE_TEST_SUITE_P(
    Puzzles, CountCompletionsTest,
    testing::Values(CountCase{"one", kUniquePuzzle, 2, 1}, CountCase{"two", kTwoWayPuzzle, 2, 2},
                    CountCase{"two_seen_as_enough", kTwoWayPuzzle, 1, 1},
                    CountCase{"two_of_all_that_the_empty_grid_has", kEmptyGrid, 2, 2},
                    CountCase{"a_dead_end", kDeadEndPuzzle, 2, 0},
                    CountCase{"a_repeated_digit", kRepeatedDigit, 2, 0},
                    CountCase{"a_full_grid", kUniqueSolution, 2, 1},
                    CountCase{"nothing_asked", kUniquePuzzle, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountCompletions, GivesTheCompletionItFound) {
  Grid completion{};
  ASSERT_EQ(count_completions(grid_of(kUniquePuzzle), 2, &completion), 1);
  EXPECT_EQ(completion, grid_of(kUniqueSolution));
}

}  // namespace

/*
 * Tests the rater in two ways: the level and hardest technique it reports for a known puzzle, and
 * the soundness of each step it takes. For soundness, a puzzle is paired with its one completion,
 * and expect_every_step_sound replays the steps on a CandidateGrid, comparing each with that
 * completion before applying it. The puzzles are dug at random from shuffled completed grids or
 * taken from a fixed list of hard ones.
 */
#include "rater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "candidate_grid.h"
#include "completions.h"

namespace {

// Reads the first kCells characters without checking the length, so `text` must have at least that
// many. Both '.' and '0' stand for an empty cell.
Grid grid_of(std::string_view text) {
  Grid grid{};
  for (int cell = 0; cell < kCells; ++cell) {
    grid[cell] = text[cell] == '.' ? kEmpty : static_cast<std::uint8_t>(text[cell] - '0');
  }
  return grid;
}

// --- Puzzles of known difficulty ---------------------------------------------

struct RatingCase {
  const char* name;
  const char* puzzle;
  Level level;
  Technique hardest;
};

void PrintTo(const RatingCase& c, std::ostream* out) { *out << c.name; }

class RateTest : public testing::TestWithParam<RatingCase> {};

TEST_P(RateTest, GradesByTheHardestTechniqueNeeded) {
  const RatingCase& c = GetParam();
  const Rating rating = rate(grid_of(c.puzzle));
  // Levels and techniques are compared by name so that a failure prints words.
  EXPECT_EQ(level_name(rating.level), level_name(c.level));
  EXPECT_EQ(technique_name(rating.hardest), technique_name(c.hardest));
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, RateTest,
    testing::Values(RatingCase{
        "singles_only",
        "500900080003000750000000000000360048040050000000002903000070005070000300006040002",
        Level::kEasy, Technique::kHiddenSingle}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Soundness -------------------------------------------------------------------

// A completed grid drawn at random: one completion, relabelled, its rows and
// columns shuffled within their bands and stacks, the bands and stacks
// shuffled, and half the time transposed.
Grid random_completion(std::mt19937& random) {
  Grid base{};
  // A limit of 1 stops the search at the first completion of the empty grid, which is stored in
  // `base`.
  count_completions(Grid{}, 1, &base);
  // Indexed by digit, so entry 0 is unused.
  std::array<int, kSize + 1> label{};
  std::iota(label.begin() + 1, label.end(), 1);
  std::shuffle(label.begin() + 1, label.end(), random);
  // Gives an order of the nine lines that keeps each band's three together, as the boxes require.
  // If the first band drawn is 2 and the order within it 1, 0, 2, the first lines are 7, 6 and 8.
  const auto shuffled_lines = [&random] {
    std::array<int, kBoxSize> bands{0, 1, 2};
    std::shuffle(bands.begin(), bands.end(), random);
    std::array<int, kSize> lines{};
    for (int band = 0; band < kBoxSize; ++band) {
      std::array<int, kBoxSize> within{0, 1, 2};
      std::shuffle(within.begin(), within.end(), random);
      for (int i = 0; i < kBoxSize; ++i)
        lines[band * kBoxSize + i] = bands[band] * kBoxSize + within[i];
    }
    return lines;
  };
  const auto rows = shuffled_lines();
  const auto columns = shuffled_lines();
  const bool transpose = random() % 2 == 0;
  Grid grid{};
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      // With rows[0] = 7 and columns[1] = 3, row 0, column 1 takes cell 7 * 9 + 3 = 66, or 3 * 9 +
      // 7 = 34 when transposed.
      const int from =
          transpose ? columns[column] * kSize + rows[row] : rows[row] * kSize + columns[column];
      grid[row * kSize + column] = static_cast<std::uint8_t>(label[base[from]]);
    }
  }
  return grid;
}

// Empties the cells of `completion` in random order, each only while the
// puzzle keeps exactly one completion.
Grid dig(const Grid& completion, std::mt19937& random) {
  std::array<int, kCells> order{};
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  Grid puzzle = completion;
  // One pass is enough: emptying more cells never lowers the number of completions, so a given
  // that had to be put back could not go later either.
  for (const int cell : order) {
    puzzle[cell] = kEmpty;
    if (count_completions(puzzle, 2) != 1) puzzle[cell] = completion[cell];
  }
  return puzzle;
}

// Well-known hard puzzles, some beyond the techniques: steps taken before
// the rater is stuck must be sound all the same.
constexpr const char* kHardPuzzles[] = {
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
    "52...6.........7.13...........4..8..6......5...........418.........3..2...87.....",
    "6.....8.3.4.7.................5.4.7.3..2.....1.6.......2.....5.....8.6......1....",
};

// Follows the rater's path through `puzzle` step by step, and checks each
// step against the completion.
void expect_every_step_sound(const Grid& puzzle, const Grid& completion) {
  CandidateGrid grid(puzzle);
  Step step;
  // Ends when the grid is solved or no technique applies; being stuck is not a failure.
  while (!grid.solved() && next_step(grid, Level::kBeyond, step)) {
    const std::string name(technique_name(step.technique));
    // A negative cell means that the step places no digit.
    if (step.placed_cell >= 0) {
      ASSERT_EQ(step.placed_digit, completion[step.placed_cell])
          << name << " in " << step.placed_cell;
    }
    for (int i = 0; i < step.removal_count; ++i) {
      const Removal& removal = step.removals[i];
      // Both sides are sets of digits, so a common bit would mean the true digit is being removed.
      ASSERT_EQ(removal.digits & digit_set(completion[removal.cell]), 0)
          << name << " removes the completion's digit from cell " << int{removal.cell};
      // Looks at the candidates as they were before the step, which is why apply comes last.
      ASSERT_NE(grid.candidates(removal.cell) & removal.digits, 0) << name << " removes nothing";
    }
    // A step that changed nothing could be found again and again, and the loop would not end.
    ASSERT_TRUE(step.makes_progress()) << name;
    grid.apply(step);
  }
}

TEST(RaterSoundness, NoStepContradictsTheCompletionOfDugPuzzles) {
  // The fixed seed makes runs repeatable, but std::shuffle may order things differently in another
  // standard library.
  std::mt19937 random(20240611);
  for (int round = 0; round < 150; ++round) {
    const Grid completion = random_completion(random);
    const Grid puzzle = dig(completion, random);
    SCOPED_TRACE(round);
    expect_every_step_sound(puzzle, completion);
    // A failed ASSERT only returns from the helper, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

TEST(RaterSoundness, NoStepContradictsTheCompletionOfHardPuzzles) {
  for (const char* text : kHardPuzzles) {
    SCOPED_TRACE(text);
    Grid completion{};
    // The limit of 2 proves the completion is the only one; with a second, a sound step could
    // still differ from the one stored.
    ASSERT_EQ(count_completions(grid_of(text), 2, &completion), 1);
    expect_every_step_sound(grid_of(text), completion);
  }
}

}  // namespace

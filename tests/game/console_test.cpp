/*
 * Types text at the game's input and checks which words read_number accepts as whole ints, which
 * it passes over, and when input_ended turns true.
 */
#include <climits>
#include <vector>

#include "support/game_console.h"

namespace {

struct ReadCase {
  const char* typed;
  std::vector<int> numbers;  // every number read, in order, before the end
};

class ReadNumberTest : public GameConsoleTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadNumberTest, TakesWholeIntsAndSkipsOtherWords) {
  type(GetParam().typed);
  std::vector<int> numbers;
  while (const auto number = read_number()) numbers.push_back(*number);
  EXPECT_EQ(numbers, GetParam().numbers);
  EXPECT_TRUE(input_ended());
}

// A word counts whole or not at all: 12abc gives no 12. The limit is on the value, not the length:
// 2147483648 is one past INT_MAX and skipped, while 42 behind many zeros is read.
INSTANTIATE_TEST_SUITE_P(
    Words, ReadNumberTest,
    ::testing::Values(ReadCase{"", {}}, ReadCase{" \t\r\n ", {}}, ReadCase{"1 2\n3", {1, 2, 3}},
                      ReadCase{"\t 7 \n\n 8\r\n", {7, 8}}, ReadCase{"abc 7 x", {7}},
                      ReadCase{"1.5 12abc 4 5x 0x10", {4}},
                      ReadCase{"+5 -0 007 -12", {5, 0, 7, -12}}, ReadCase{"- + 5- --5 +-5 9", {9}},
                      ReadCase{"2147483647 2147483648 -2147483648 -2147483649", {INT_MAX, INT_MIN}},
                      ReadCase{"99999999999999999999999 000000000000000000000042", {42}}));

using ConsoleTest = GameConsoleTest;

TEST_F(ConsoleTest, InputHasNotEndedWhileItStillGaveANumber) {
  type("x 2");
  EXPECT_EQ(read_number(), 2);
  // The 2 is the last text there is, yet the input counts as ended only after a read finds
  // nothing.
  EXPECT_FALSE(input_ended());
  EXPECT_EQ(read_number(), std::nullopt);
  EXPECT_TRUE(input_ended());
  EXPECT_EQ(read_number(), std::nullopt);
}

}  // namespace

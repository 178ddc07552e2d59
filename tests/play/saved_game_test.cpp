#include "play/saved_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "play/layout.h"
#include "support/puzzles.h"

namespace {

const char* const kEasy =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// A game played a little: entries, marks, an undo, time and the cursor.
GameRecord played() {
  Session session(Session::fresh(grid_of(kEasy), Level::kEasy), 1, BestTimes{});
  for (const char key : std::string("llm12mlj6u")) session.press(key);
  session.add_time(42'000);
  return session.record();
}

bool same_game(const GameRecord& one, const GameRecord& other) {
  return one.level == other.level && one.puzzle == other.puzzle && one.history == other.history &&
         one.current == other.current && one.cursor == other.cursor && one.pencil == other.pencil &&
         one.elapsed_ms == other.elapsed_ms;
}

TEST(SavedGame, ReadsBackWhatItWrote) {
  const GameRecord record = played();
  ASSERT_GT(record.history.size(), 2U);
  const std::optional<GameRecord> read = game_from_text(game_text(record));
  ASSERT_TRUE(read);
  EXPECT_TRUE(same_game(*read, record));
}

// Every damaged file is refused, never half read.
TEST(SavedGame, RefusesATornOrForeignFile) {
  const std::string text = game_text(played());
  const std::string given_changed = [&] {
    std::string changed = text;
    const std::size_t point = changed.find("point 5");
    changed[point + 6] = '4';  // a point where the given 5 is a 4
    return changed;
  }();
  for (const std::string& damaged :
       {text.substr(0, text.size() / 2), text.substr(0, text.find("point")), std::string(),
        std::string("garbage\n"), text.substr(1), given_changed, [&] {
          std::string wrong = text;
          wrong.replace(wrong.find("current "), 9, "current 9");
          return wrong;
        }()}) {
    EXPECT_FALSE(game_from_text(damaged)) << damaged.substr(0, 80);
  }
}

TEST(SavedGame, BestTimesReadBackAndPassOverNonsense) {
  BestTimes best{};
  best[static_cast<int>(Level::kMedium)] = 754'000;
  EXPECT_EQ(best_times_from_text(best_times_text(best)), best);
  EXPECT_EQ(best_times_from_text("medium -5\nnonsense\nfiendish 12x\n"), BestTimes{});
}

class GameStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("sudoku-store-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(GameStoreTest, KeepsAGameAndItsBestTimes) {
  const GameStore store(folder_);
  std::string notice;
  EXPECT_FALSE(store.load(notice));
  BestTimes best{};
  best[static_cast<int>(Level::kEasy)] = 61'000;
  ASSERT_FALSE(store.save(played(), best));
  const std::optional<GameRecord> loaded = store.load(notice);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(same_game(*loaded, played()));
  EXPECT_EQ(store.load_best_times(), best);
  EXPECT_EQ(notice, "");
}

TEST_F(GameStoreTest, SetsAnUnreadableGameAsideAndSaysWhere) {
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / "game") << "sudoku-kalvento game 1\nlevel easy\npuzzle 12";
  const GameStore store(folder_);
  std::string notice;
  EXPECT_FALSE(store.load(notice));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "game.unreadable"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "game"));
  EXPECT_NE(notice.find("game.unreadable"), std::string::npos) << notice;
}

// --- Where things go on the screen ---------------------------------------------

struct LayoutCase {
  int rows;
  int columns;
  bool fits;
  bool large;
  bool panel_beside;
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

// Whether the layout's board and panel, and the last cell's last mark, lie
// inside a terminal of `rows` by `columns`.
bool inside(const Layout& layout, int rows, int columns) {
  const ScreenSpot last = layout.mark_spot(kCells - 1, kSize);
  return layout.top + layout.board_rows <= rows && layout.left + layout.board_columns <= columns &&
         layout.panel.row + layout.panel_rows <= rows &&
         layout.panel.column + layout.panel_columns <= columns &&
         last.row < layout.top + layout.board_rows - 1 &&
         last.column < layout.left + layout.board_columns - 1;
}

TEST_P(LayoutTest, PicksTheBoardAndThePanelsPlace) {
  const LayoutCase& c = GetParam();
  const Layout layout = layout_for(c.rows, c.columns);
  ASSERT_EQ(layout.fits, c.fits);
  if (!c.fits) return;
  EXPECT_EQ(layout.large, c.large);
  EXPECT_EQ(layout.panel.column > 0, c.panel_beside);
  EXPECT_TRUE(inside(layout, c.rows, c.columns));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutTest,
    testing::Values(LayoutCase{24, 80, true, false, true}, LayoutCase{10, 30, false, false, false},
                    LayoutCase{21, 80, false, false, false}, LayoutCase{30, 60, true, false, false},
                    LayoutCase{40, 80, true, true, false}, LayoutCase{50, 200, true, true, true}));

// Whether `spot` lies in the block of `cell`.
bool in_cell(const Layout& layout, int cell, const ScreenSpot& spot) {
  const ScreenSpot corner = layout.cell_spot(cell);
  return spot.row >= corner.row && spot.row < corner.row + layout.cell_rows &&
         spot.column >= corner.column && spot.column < corner.column + layout.cell_columns;
}

// No two marks of a cell share a place, and none falls outside it.
TEST(Layout, EachMarkHasAPlaceOfItsOwnInsideItsCell) {
  constexpr int kCell = 40;
  for (const auto& [rows, columns] : {std::pair{24, 80}, std::pair{50, 200}}) {
    const Layout layout = layout_for(rows, columns);
    std::set<std::pair<int, int>> places;
    for (int digit = 1; digit <= kSize; ++digit) {
      const ScreenSpot spot = layout.mark_spot(kCell, digit);
      EXPECT_TRUE(in_cell(layout, kCell, spot)) << digit;
      places.insert({spot.row, spot.column});
    }
    EXPECT_EQ(places.size(), static_cast<std::size_t>(kSize)) << rows << "x" << columns;
  }
}

}  // namespace

#include "files/safe_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/file_faults.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What a folder holds: each name and, for a file, its text; for a link,
// where it points.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    found[name] =
        entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string() : read(entry.path());
  }
  return found;
}

// The names in a folder that this program made for itself: hidden ones.
int hidden_files(const fs::path& folder) {
  int hidden = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    hidden += entry.path().filename().string().front() == '.' ? 1 : 0;
  }
  return hidden;
}

class SafeFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("sudoku-files-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    no_file_faults();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(SafeFilesTest, ReplacesAFileWholeAndLeavesItsNeighboursAlone) {
  write(folder_ / "victim.txt", "the user's");
  write(folder_ / "out.txt", "old");
  write(folder_ / "out.txt.old", "the user's old");
  fs::create_symlink("victim.txt", folder_ / "out.txt.part");
  fs::create_symlink("victim.txt", folder_ / "linked.txt");
  ASSERT_FALSE(write_whole(folder_ / "out.txt", "new"));
  ASSERT_FALSE(write_whole(folder_ / "linked.txt", "new"));
  EXPECT_EQ(contents(folder_), (std::map<std::string, std::string>{
                                   {"victim.txt", "the user's"},
                                   {"out.txt", "new"},
                                   {"out.txt.old", "the user's old"},
                                   {"out.txt.part", "-> victim.txt"},
                                   {"linked.txt", "new"},  // the link replaced, not followed
                               }));
}

TEST_F(SafeFilesTest, RefusesAFolderInAFilesPlace) {
  fs::create_directories(folder_ / "out.txt");
  const auto fault = write_whole(folder_ / "out.txt", "new");
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("out.txt: Is a directory"), std::string::npos) << *fault;
  EXPECT_EQ(hidden_files(folder_), 0);
}

// A set that fails at any step leaves the earlier set whole, the user's
// files untouched, and nothing of its own behind.
TEST_F(SafeFilesTest, ASetThatFailsAtAnyStepLeavesTheEarlierSetWhole) {
  const std::vector<FileText> files = {
      {folder_ / "a.txt", "new a"}, {folder_ / "b.txt", "new b"}, {folder_ / "c.txt", "new c"}};
  int steps = 0;
  for (int step = 0;; ++step) {
    write(folder_ / "a.txt", "old a");
    write(folder_ / "b.txt", "old b");
    write(folder_ / "a-2.txt", "old page");  // an earlier set's, which this replaces
    fs::remove(folder_ / "c.txt");
    const auto before = contents(folder_);
    fail_at_step(step, EIO);
    const auto fault = write_all_or_none(files, {folder_ / "a.txt", folder_ / "a-2.txt"});
    steps = steps_seen();
    no_file_faults();
    if (step >= steps) {
      ASSERT_FALSE(fault);
      EXPECT_EQ(contents(folder_),
                (std::map<std::string, std::string>{
                    {"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}}));
      break;
    }
    // Either the new set stands whole (a failure once every file is placed,
    // or where an old file could not be kept aside, which only loses the
    // way back), or, with a fault told, the earlier set does.
    const auto after = contents(folder_);
    if (!fault || after.at("a.txt") == "new a") {
      EXPECT_EQ(after.at("b.txt"), "new b") << "step " << step;
      EXPECT_EQ(after.at("c.txt"), "new c") << "step " << step;
    } else {
      EXPECT_EQ(after, before) << "step " << step;
    }
    // A file of its own that could not be removed is all it may leave.
    if (step_failed() != FileStep::kRemove) {
      EXPECT_EQ(hidden_files(folder_), 0) << "step " << step;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().front() == '.') fs::remove(entry.path());
    }
  }
  EXPECT_GT(steps, 10);  // each of the files made, written, flushed, kept and placed
}

// A kill at any step leaves each file old or new, never missing or torn.
TEST_F(SafeFilesTest, AKillAtAnyStepLeavesEachFileOldOrNew) {
  for (int step = 0;; ++step) {
    write(folder_ / "game", "old game");
    write(folder_ / "user.part", "the user's");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      end_at_step(step);
      const bool kept = !write_whole(folder_ / "game", "new game");
      _exit(kept ? 3 : 4);  // the write ran to its end
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string game = read(folder_ / "game");
    EXPECT_TRUE(game == "old game" || game == "new game") << "step " << step << ": " << game;
    EXPECT_EQ(read(folder_ / "user.part"), "the user's");
    if (WEXITSTATUS(status) == 3) {
      EXPECT_EQ(game, "new game");
      break;
    }
    ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << step;
    // What a kill leaves of its own is hidden, and goes with the folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().front() == '.') fs::remove(entry.path());
    }
  }
}

TEST_F(SafeFilesTest, AppendsRecordsAndNeverThroughALink) {
  write(folder_ / "journal", "one\n");
  AppendedFile journal;
  ASSERT_FALSE(journal.open(folder_ / "journal"));
  ASSERT_FALSE(journal.append("two\n"));
  ASSERT_FALSE(journal.append("three\n"));
  EXPECT_EQ(read(folder_ / "journal"), "one\ntwo\nthree\n");
  write(folder_ / "replacement", "other");
  fs::rename(folder_ / "replacement", folder_ / "journal");
  EXPECT_TRUE(journal.append("four\n"));

  write(folder_ / "victim", "the user's");
  fs::create_symlink("victim", folder_ / "linked");
  AppendedFile linked;
  EXPECT_TRUE(linked.open(folder_ / "linked"));
  EXPECT_TRUE(linked.append("x"));
  EXPECT_EQ(read(folder_ / "victim"), "the user's");
}

TEST_F(SafeFilesTest, ASecondLockIsToldWhoHoldsTheFolder) {
  {
    FolderLock first;
    ASSERT_FALSE(first.take(folder_, "lock"));
    FolderLock second;
    EXPECT_TRUE(second.take(folder_, "lock"));
    EXPECT_TRUE(second.held());
    EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));
  }
  // Once the first lets go, the folder is free again.
  FolderLock third;
  EXPECT_FALSE(third.take(folder_, "lock"));
  fs::create_symlink("elsewhere", folder_ / "lock2");
  FolderLock linked;
  EXPECT_TRUE(linked.take(folder_, "lock2"));
  EXPECT_FALSE(linked.held());
}

}  // namespace

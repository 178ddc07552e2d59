// Every file written safely: beside its place first, then renamed over it.
#include "files/safe_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

std::string reason_of(int error) {
  return error != 0 ? std::generic_category().message(error) : "input/output error";
}

namespace {

FileStepHook g_hook = nullptr;

// Whether the step may run: false, with errno set, when a test fails it.
bool step_runs(FileStep step, const fs::path& path) {
  if (g_hook == nullptr) return true;
  const int error = g_hook(step, path);
  if (error == 0) return true;
  errno = error;
  return false;
}

std::string fault_of(const fs::path& path, int error) {
  return path.string() + ": " + reason_of(error);
}

fs::path folder_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A name of the program's own beside `path`: hidden, so that no listing of
// the user's files shows it, and with six random letters, so that it is
// never a name the user chose. The target's name is cut short where need be,
// so that the whole stays within the longest name a folder takes.
fs::path own_name_beside(const fs::path& path) {
  static constexpr std::string_view kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  constexpr std::size_t kLongestStem = 200;
  constexpr int kRandomLetters = 6;
  std::string name = "." + path.filename().string().substr(0, kLongestStem) + ".";
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  for (int i = 0; i < kRandomLetters; ++i) name += kLetters[letter(random)];
  return folder_of(path) / name;
}

// Writes all of `text` to the open file `descriptor`; false, errno set,
// when it could not.
bool write_fully(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a file of the program's own beside `target`, exclusively and never
// through a link, and gives its descriptor, or -1 with errno set.
int create_beside(const fs::path& target, fs::path& made) {
  constexpr int kTries = 100;  // a clash of six random letters is rare
  for (int attempt = 0; attempt < kTries; ++attempt) {
    made = own_name_beside(target);
    if (!step_runs(FileStep::kCreate, made)) return -1;
    const int descriptor =
        ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Removes a file this run made; a failure leaves only a hidden file behind.
void remove_own(const fs::path& path) {
  if (step_runs(FileStep::kRemove, path)) ::unlink(path.c_str());
}

// Flushes the folder that holds `path`, so that a rename in it lasts. A
// file system that cannot flush a folder says EINVAL: nothing is lost by it.
std::optional<std::string> flush_folder(const fs::path& path) {
  const fs::path folder = folder_of(path);
  if (!step_runs(FileStep::kFlushFolder, folder)) return fault_of(folder, errno);
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return fault_of(folder, errno);
  const bool flushed = ::fsync(descriptor) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(descriptor);
  if (!flushed) return fault_of(folder, error);
  return std::nullopt;
}

bool is_folder(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists_here(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

void set_file_step_hook(FileStepHook hook) { g_hook = hook; }

// --- A set of files --------------------------------------------------------------

FileSet::~FileSet() { discard(); }

void FileSet::discard() {
  for (const Staged& staged : staged_) remove_own(staged.temporary);
  staged_.clear();
}

std::optional<std::string> FileSet::add(const fs::path& path, std::string_view text) {
  // A folder in a file's place is never replaced.
  if (is_folder(path)) return fault_of(path, EISDIR);
  fs::path temporary;
  const int descriptor = create_beside(path, temporary);
  if (descriptor < 0) return fault_of(path, errno);
  staged_.push_back({path, temporary});
  bool written = step_runs(FileStep::kWrite, temporary) && write_fully(descriptor, text);
  written = written && step_runs(FileStep::kFlush, temporary) && ::fsync(descriptor) == 0;
  const int error = errno;
  const bool closed = ::close(descriptor) == 0;
  if (written && closed) return std::nullopt;
  const int failed = written ? errno : error;
  remove_own(temporary);
  staged_.pop_back();
  return fault_of(path, failed);
}

std::optional<std::string> FileSet::commit(const std::vector<fs::path>& replaced) {
  // What was in each target's place, kept under a name of its own (a second
  // link to the same file) until every file of the set is placed, so that a
  // failure halfway can put it back. A single file needs none: its rename
  // is the one step.
  std::vector<fs::path> kept(staged_.size());
  std::vector<bool> had_old(staged_.size(), false);
  const auto drop_kept = [&] {
    for (const fs::path& old : kept) {
      if (!old.empty()) remove_own(old);
    }
  };
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (is_folder(staged_[i].target)) {
      discard();
      drop_kept();
      return fault_of(staged_[i].target, EISDIR);
    }
    had_old[i] = exists_here(staged_[i].target);
    if (staged_.size() == 1 || !had_old[i]) continue;
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      const fs::path name = own_name_beside(staged_[i].target);
      if (!step_runs(FileStep::kKeepOld, name)) break;
      if (::link(staged_[i].target.c_str(), name.c_str()) == 0) {
        kept[i] = name;
        break;
      }
      if (errno != EEXIST) break;
    }
    // Where the file system takes no second link, the old file cannot be
    // put back: the set is still placed, file by file.
  }
  std::optional<std::string> fault;
  std::size_t placed = 0;
  for (; placed < staged_.size(); ++placed) {
    const Staged& staged = staged_[placed];
    if (!step_runs(FileStep::kRename, staged.target) ||
        ::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
      fault = fault_of(staged.target, errno);
      break;
    }
  }
  if (fault) {
    // Back as they were: the old files in their places, the new ones gone.
    for (std::size_t i = 0; i < placed; ++i) {
      if (!kept[i].empty()) {
        if (step_runs(FileStep::kRename, staged_[i].target) &&
            ::rename(kept[i].c_str(), staged_[i].target.c_str()) == 0) {
          kept[i].clear();
        }
      } else if (!had_old[i]) {
        remove_own(staged_[i].target);
      }
    }
    staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(placed));
    discard();
    drop_kept();
    return fault;
  }
  std::vector<fs::path> folders;
  for (const Staged& staged : staged_) {
    const fs::path folder = folder_of(staged.target);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    if (auto failed = flush_folder(staged.target); failed && !fault) fault = failed;
  }
  drop_kept();
  for (const fs::path& old : replaced) {
    const bool placed_there = std::any_of(
        staged_.begin(), staged_.end(), [&](const Staged& staged) { return staged.target == old; });
    if (placed_there) continue;
    if (!step_runs(FileStep::kRemove, old) || (::unlink(old.c_str()) != 0 && errno != ENOENT)) {
      if (!fault) fault = fault_of(old, errno);
    }
  }
  staged_.clear();
  return fault;
}

std::optional<std::string> write_whole(const fs::path& path, std::string_view text) {
  FileSet set;
  if (auto fault = set.add(path, text)) return fault;
  return set.commit();
}

std::optional<std::string> write_all_or_none(const std::vector<FileText>& files,
                                             const std::vector<fs::path>& replaced) {
  FileSet set;
  for (const FileText& file : files) {
    if (auto fault = set.add(file.path, file.text)) return fault;
  }
  return set.commit(replaced);
}

// --- A file that grows -------------------------------------------------------------

std::optional<std::string> AppendedFile::open(const fs::path& path) {
  close();
  path_ = path;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return fault_of(path, errno);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int error = errno != 0 ? errno : EINVAL;
    ::close(descriptor);
    return fault_of(path, S_ISREG(status.st_mode) ? error : EINVAL);
  }
  descriptor_ = descriptor;
  return std::nullopt;
}

std::optional<std::string> AppendedFile::append(std::string_view record) {
  if (descriptor_ < 0) return fault_of(path_, EBADF);
  // A file removed or replaced since it was opened still takes records,
  // where no one will ever read them.
  struct stat open_file {};
  struct stat named_file {};
  if (::fstat(descriptor_, &open_file) != 0 || ::lstat(path_.c_str(), &named_file) != 0 ||
      open_file.st_dev != named_file.st_dev || open_file.st_ino != named_file.st_ino) {
    return path_.string() + ": removed or replaced since it was opened";
  }
  if (!step_runs(FileStep::kAppend, path_) || !write_fully(descriptor_, record) ||
      ::fdatasync(descriptor_) != 0) {
    return fault_of(path_, errno);
  }
  return std::nullopt;
}

void AppendedFile::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

// --- A lock on a folder ------------------------------------------------------------

FolderLock::~FolderLock() {
  // Closing the file lets the lock go; the file stays, for the next holder.
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::string> FolderLock::take(const fs::path& folder, std::string_view name) {
  held_ = false;
  holder_ = 0;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return folder.string() + ": " + error.message();
  const fs::path path = folder / name;
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return fault_of(path, errno);
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int failed = errno;
    if (failed == EWOULDBLOCK) {
      held_ = true;
      std::array<char, 32> text{};
      const ssize_t read = ::pread(descriptor, text.data(), text.size() - 1, 0);
      if (read > 0) holder_ = std::strtol(text.data(), nullptr, 10);
    }
    ::close(descriptor);
    return held_ ? std::string("held by another process") : fault_of(path, failed);
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The process id only tells a second process who holds the lock: a file
  // that could not take it is no reason to refuse the lock itself.
  if (::ftruncate(descriptor, 0) == 0) {
    const ssize_t ignored = ::pwrite(descriptor, pid.data(), pid.size(), 0);
    static_cast<void>(ignored);
  }
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = descriptor;
  return std::nullopt;
}

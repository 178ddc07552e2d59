// Every file written safely: beside its place first, then renamed over it.
#include "files/safe_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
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

// --- The temporary files of this run ----------------------------------------------

// Every file of the program's own that stands in a folder now, for a signal
// handler to remove. Signals are held while it changes, so that a handler
// never finds it halfway through a change; unlink() is safe in a handler.
std::vector<std::string> g_own_files;

// Holds every signal back while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &held_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &held_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t held_{};
};

void note_own(const fs::path& path) {
  const SignalsHeld held;
  g_own_files.push_back(path.string());
}

// The file at `path` is no longer the program's to remove: removed, or in
// its place.
void forget_own(const fs::path& path) {
  const SignalsHeld held;
  const auto found = std::find(g_own_files.begin(), g_own_files.end(), path.string());
  if (found != g_own_files.end()) g_own_files.erase(found);
}

void remove_own_files_and_end(int signal) {
  for (const std::string& path : g_own_files) ::unlink(path.c_str());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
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
    if (descriptor >= 0) note_own(made);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Removes a file this run made; a failure leaves only a hidden file behind.
void remove_own(const fs::path& path) {
  if (step_runs(FileStep::kRemove, path)) ::unlink(path.c_str());
  forget_own(path);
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

void remove_own_files_on_signals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    std::signal(signal, remove_own_files_and_end);
  }
}

// --- A set of files --------------------------------------------------------------

FileSet::~FileSet() { discard(); }

void FileSet::discard() {
  drop_kept();
  for (const Staged& staged : staged_) {
    if (!staged.temporary.empty()) remove_own(staged.temporary);
  }
  staged_.clear();
}

std::optional<std::string> FileSet::add(const fs::path& path, std::string_view text) {
  // A folder in a file's place is never replaced.
  if (is_folder(path)) return fault_of(path, EISDIR);
  fs::path temporary;
  const int descriptor = create_beside(path, temporary);
  if (descriptor < 0) return fault_of(path, errno);
  staged_.push_back({path, temporary, false, {}});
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

namespace {

// A second link to the file at `target`, under a name of the program's own,
// so that it can be put back; empty where the file system takes no second
// link (the set is then still placed, file by file, without a way back).
fs::path keep_aside(const fs::path& target) {
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    fs::path name = own_name_beside(target);
    if (!step_runs(FileStep::kKeepOld, name)) return {};
    if (::link(target.c_str(), name.c_str()) == 0) {
      note_own(name);
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

// Removes the files of `replaced` that no file of the set took the place of.
std::optional<std::string> remove_replaced(const std::vector<fs::path>& replaced,
                                           const std::vector<fs::path>& placed) {
  std::optional<std::string> fault;
  for (const fs::path& old : replaced) {
    if (std::find(placed.begin(), placed.end(), old) != placed.end()) continue;
    if (!step_runs(FileStep::kRemove, old) || (::unlink(old.c_str()) != 0 && errno != ENOENT)) {
      if (!fault) fault = fault_of(old, errno);
    }
  }
  return fault;
}

}  // namespace

std::optional<std::string> FileSet::commit(const std::vector<fs::path>& replaced) {
  for (const Staged& staged : staged_) {
    if (is_folder(staged.target)) {
      const fs::path target = staged.target;
      discard();
      return fault_of(target, EISDIR);
    }
  }
  keep_old_files();
  std::size_t placed = 0;
  for (; placed < staged_.size(); ++placed) {
    const Staged& staged = staged_[placed];
    if (!step_runs(FileStep::kRename, staged.target) ||
        ::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
      std::optional<std::string> fault = fault_of(staged.target, errno);
      put_back(placed);
      return fault;
    }
    forget_own(staged.temporary);
  }
  std::optional<std::string> fault;
  std::vector<fs::path> targets;
  std::vector<fs::path> folders;
  for (const Staged& staged : staged_) {
    targets.push_back(staged.target);
    const fs::path folder = folder_of(staged.target);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    if (auto failed = flush_folder(staged.target); failed && !fault) fault = failed;
  }
  drop_kept();
  staged_.clear();
  if (auto failed = remove_replaced(replaced, targets); failed && !fault) fault = failed;
  return fault;
}

void FileSet::keep_old_files() {
  // A single file needs no way back: its rename is the one step.
  for (Staged& staged : staged_) {
    staged.had_old = exists_here(staged.target);
    if (staged_.size() > 1 && staged.had_old) staged.kept = keep_aside(staged.target);
  }
}

void FileSet::put_back(std::size_t placed) {
  for (std::size_t i = 0; i < placed; ++i) {
    Staged& staged = staged_[i];
    if (!staged.kept.empty()) {
      if (step_runs(FileStep::kRename, staged.target) &&
          ::rename(staged.kept.c_str(), staged.target.c_str()) == 0) {
        forget_own(staged.kept);
        staged.kept.clear();
      }
    } else if (!staged.had_old) {
      remove_own(staged.target);
    }
  }
  // The files placed are put back or gone: theirs are no temporary files now.
  for (std::size_t i = 0; i < placed; ++i) staged_[i].temporary.clear();
  drop_kept();
  discard();
}

void FileSet::drop_kept() {
  for (Staged& staged : staged_) {
    if (!staged.kept.empty()) remove_own(staged.kept);
    staged.kept.clear();
  }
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

// Writing files together: each whole, and all of a set or none.
#include "puzzles/files_together.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

std::string reason_of(int error) {
  return error != 0 ? std::generic_category().message(error) : "input/output error";
}

namespace {

// Writes `text` to the file `path`, flushed to the disk. Returns why it
// could not be written.
std::optional<std::string> write_file(const std::filesystem::path& path, const std::string& text) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return reason_of(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (written && closed) return std::nullopt;
  return reason_of(!written ? write_error : close_error);
}

std::filesystem::path beside(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path other = path;
  other += suffix;
  return other;
}

// Writes each file beside its place, at the name `asides` gives it. Returns
// what could not be written, having removed every file it wrote.
std::optional<std::string> write_asides(const std::vector<FileText>& files,
                                        const std::vector<std::filesystem::path>& asides) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<std::string> fault;
    std::error_code error;
    // A folder in a file's place is never moved aside.
    if (std::filesystem::is_directory(files[i].path, error)) {
      fault = reason_of(EISDIR);
    } else {
      fault = write_file(asides[i], files[i].text);
    }
    if (fault) {
      for (std::size_t written = 0; written <= i; ++written) std::remove(asides[written].c_str());
      return files[i].path.string() + ": " + *fault;
    }
  }
  return std::nullopt;
}

// Moves the file at `aside` to `path`, and what was there, if anything, to
// beside it, where it waits; `had_old` says whether there was one. Returns
// why it could not, having left `path` as it was.
std::optional<std::string> take_place(const std::filesystem::path& aside,
                                      const std::filesystem::path& path, bool& had_old) {
  namespace fs = std::filesystem;
  std::error_code error;
  had_old = fs::exists(fs::symlink_status(path, error));
  error.clear();  // a missing file is no fault: there is nothing to keep
  if (had_old) fs::rename(path, beside(path, ".old"), error);
  if (!error) fs::rename(aside, path, error);
  if (!error) return std::nullopt;
  std::error_code ignored;
  if (had_old) fs::rename(beside(path, ".old"), path, ignored);
  return path.string() + ": " + error.message();
}

// Once every file has taken its place, drops what waits beside `path`; when
// one could not, puts back what was there before.
void settle(const std::filesystem::path& path, bool had_old, bool all_placed) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  if (all_placed) {
    if (had_old) fs::remove(beside(path, ".old"), ignored);
  } else if (had_old) {
    fs::rename(beside(path, ".old"), path, ignored);
  } else {
    fs::remove(path, ignored);
  }
}

}  // namespace

std::optional<std::string> write_all_or_none(const std::vector<FileText>& files) {
  std::vector<std::filesystem::path> asides;
  asides.reserve(files.size());
  for (const FileText& file : files) asides.push_back(beside(file.path, ".part"));
  if (auto fault = write_asides(files, asides)) return fault;
  std::vector<bool> had_old;
  std::optional<std::string> fault;
  for (std::size_t i = 0; i < files.size() && !fault; ++i) {
    bool old = false;
    fault = take_place(asides[i], files[i].path, old);
    if (!fault) had_old.push_back(old);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i < had_old.size()) {
      settle(files[i].path, had_old[i], !fault);
    } else {
      std::remove(asides[i].c_str());
    }
  }
  return fault;
}

// What the subcommands share.
#include "puzzles/command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

void complain(std::string_view message) { std::cerr << kProgram << ": " << message << '\n'; }

std::string reason_of(int error) {
  return error != 0 ? std::generic_category().message(error) : "input/output error";
}

void print_line(std::string_view text) {
  errno = 0;
  std::cout << text << '\n' << std::flush;
  if (!std::cout) throw OutputFailed{reason_of(errno)};
}

std::string puzzle_text(const Grid& puzzle) {
  std::string text(kCells, '0');
  for (int cell = 0; cell < kCells; ++cell) text[cell] = static_cast<char>('0' + puzzle[cell]);
  return text;
}

namespace {

// Reads the puzzles of one list; false when one was malformed or the list
// could not be read to its end.
bool read_list(std::istream& in, const std::string& name,
               const std::function<void(const ListedPuzzle&)>& each) {
  bool all_read = true;
  PuzzleReader lines(in);
  ListedPuzzle line;
  while (lines.next(line)) {
    if (line.fault) {
      complain(name + ":" + std::to_string(line.line) + ": " + *line.fault);
      all_read = false;
    } else {
      each(line);
    }
  }
  if (in.bad()) {
    complain(name + ": could not be read to its end");
    all_read = false;
  }
  return all_read;
}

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

}  // namespace

std::optional<std::string> write_all_or_none(const std::vector<FileText>& files) {
  namespace fs = std::filesystem;
  std::vector<fs::path> asides;
  const auto drop_asides = [&asides] {
    for (const fs::path& aside : asides) std::remove(aside.c_str());
  };
  for (const FileText& file : files) {
    asides.push_back(beside(file.path, ".part"));
    if (const auto fault = write_file(asides.back(), file.text)) {
      drop_asides();
      return file.path.string() + ": " + *fault;
    }
  }
  // A folder in a file's place is never moved aside.
  for (const FileText& file : files) {
    std::error_code error;
    if (fs::is_directory(file.path, error)) {
      drop_asides();
      return file.path.string() + ": " + reason_of(EISDIR);
    }
  }
  // Each old file waits beside its place until all the new ones are in.
  std::vector<bool> kept_old;
  std::optional<std::string> fault;
  for (std::size_t i = 0; i < files.size() && !fault; ++i) {
    const fs::path& path = files[i].path;
    std::error_code error;
    // A missing file is no fault here: it has nothing to put back.
    const bool old = fs::exists(fs::symlink_status(path, error));
    error.clear();
    if (old) fs::rename(path, beside(path, ".old"), error);
    if (!error) fs::rename(asides[i], path, error);
    if (error) {
      if (old) fs::rename(beside(path, ".old"), path, error);
      fault = path.string() + ": " + error.message();
      break;
    }
    kept_old.push_back(old);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code error;
    const fs::path& path = files[i].path;
    if (i < kept_old.size() && fault) {
      // Put back what was there before.
      if (kept_old[i]) {
        fs::rename(beside(path, ".old"), path, error);
      } else {
        fs::remove(path, error);
      }
    } else if (i < kept_old.size()) {
      if (kept_old[i]) fs::remove(beside(path, ".old"), error);
    } else {
      fs::remove(asides[i], error);
    }
  }
  return fault;
}

int for_each_puzzle(const std::vector<std::string>& files,
                    const std::function<void(const ListedPuzzle&)>& each) {
  if (files.empty()) return read_list(std::cin, "standard input", each) ? kDone : kFailed;
  int status = kDone;
  for (const std::string& name : files) {
    if (name == "-") {
      if (!read_list(std::cin, "standard input", each)) status = kFailed;
      continue;
    }
    // A folder opens as a file here, and then reads as if it were empty.
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
      complain(name + ": " + reason_of(EISDIR));
      status = kFailed;
      continue;
    }
    std::ifstream file(name);
    if (!file) {
      complain(name + ": " + reason_of(errno));
      status = kFailed;
    } else if (!read_list(file, name, each)) {
      status = kFailed;
    }
  }
  return status;
}

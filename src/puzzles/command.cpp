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

std::optional<std::string> write_whole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path aside = path;
  aside += ".part";
  errno = 0;
  std::FILE* file = std::fopen(aside.c_str(), "w");
  if (file == nullptr) return reason_of(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (written && closed && std::rename(aside.c_str(), path.c_str()) == 0) return std::nullopt;
  const int error = !written ? write_error : !closed ? close_error : errno;
  std::remove(aside.c_str());
  return reason_of(error);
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

}  // namespace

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

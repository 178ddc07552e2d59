// Writing files together: each file whole, and a set of them all or none, so
// that a reader never finds half a file or a set of which some are new and
// some old.
#ifndef SUDOKU_PUZZLES_FILES_TOGETHER_H
#define SUDOKU_PUZZLES_FILES_TOGETHER_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The system's words for `error` (an errno value).
std::string reason_of(int error);

// A file to write, and what it is to hold.
struct FileText {
  std::filesystem::path path;
  std::string text;
};

// Writes each file whole, and all of them or none: each is written beside
// its place first; once all are, each takes its place, and should one fail
// to, those that took theirs are put back as they were. Returns what could
// not be written, and why ("PATH: reason").
std::optional<std::string> write_all_or_none(const std::vector<FileText>& files);

#endif  // SUDOKU_PUZZLES_FILES_TOGETHER_H

// The candidates of a grid pencilled in as a player keeps them.
#include "logic/pencil_marks.h"

#include <sstream>

#include "logic/naming.h"

namespace {

// One of the three lines of a cell's block of pencil marks: its candidates
// from 3 * band + 1 to 3 * band + 3 at their places, or a placed digit
// in the middle line.
std::string pencil_line(const CandidateGrid& grid, int cell, int band) {
  std::string line(kBoxSize, ' ');
  const int value = grid.value(cell);
  if (value != kEmpty) {
    if (band == 1) line = "[" + std::to_string(value) + "]";
    return line;
  }
  for (int i = 0; i < kBoxSize; ++i) {
    const int digit = band * kBoxSize + i + 1;
    if ((grid.candidates(cell) & digit_set(digit)) != 0) line[i] = static_cast<char>('0' + digit);
  }
  return line;
}

}  // namespace

std::string pencil_marks(const CandidateGrid& grid) {
  // Two blanks between cells, and a bar between boxes: a box is 13 columns.
  const std::string rule =
      std::string(15, '-') + '+' + std::string(17, '-') + '+' + std::string(15, '-') + '\n';
  const std::string gap = std::string(15, ' ') + '|' + std::string(17, ' ') + "|\n";
  std::string text;
  for (int row = 0; row < kSize; ++row) {
    if (row > 0) text += row % kBoxSize == 0 ? rule : gap;
    for (int band = 0; band < kBoxSize; ++band) {
      std::string line;
      for (int column = 0; column < kSize; ++column) {
        if (column > 0) line += column % kBoxSize == 0 ? "  |  " : "  ";
        line += pencil_line(grid, cell_at(row, column), band);
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + '\n';
    }
  }
  return text;
}

std::string candidates_text(const CandidateGrid& grid) {
  std::string text;
  for (int cell = 0; cell < kCells; ++cell) {
    if (grid.value(cell) != kEmpty) continue;
    if (!text.empty()) text += ' ';
    text += cell_name(cell) + '=';
    for (int digit = 1; digit <= kSize; ++digit) {
      if ((grid.candidates(cell) & digit_set(digit)) != 0) text += static_cast<char>('0' + digit);
    }
  }
  return text;
}

std::optional<std::string> read_candidates_text(std::string_view text, Marks& marks) {
  constexpr std::size_t kDigitsStart = 5;  // after "rNcM="
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    const bool cell_named = word.size() > kDigitsStart && word[0] == 'r' && word[2] == 'c' &&
                            word[4] == '=' && is_digit(word[1] - '0') && is_digit(word[3] - '0');
    Digits digits = 0;
    for (std::size_t i = kDigitsStart; cell_named && i < word.size(); ++i) {
      digits |= digit_set(word[i] - '0');
    }
    // Each character a digit, none twice.
    if (!cell_named ||
        static_cast<std::size_t>(digit_count(digits)) != word.size() - kDigitsStart) {
      return word;
    }
    marks[cell_at(word[1] - '1', word[3] - '1')] = digits;
  }
  return std::nullopt;
}

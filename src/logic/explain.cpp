// Steps told in a player's words.
#include "logic/explain.h"

#include <algorithm>
#include <array>
#include <vector>

#include "grid/bits.h"
#include "grid/units.h"
#include "logic/technique.h"

namespace {

std::vector<int> pattern_of(const Step& step) {
  return {step.pattern.begin(), step.pattern.begin() + step.pattern_size};
}

std::vector<int> removal_cells(const Step& step) {
  std::vector<int> cells;
  cells.reserve(step.removal_count);
  for (int i = 0; i < step.removal_count; ++i) cells.push_back(step.removals[i].cell);
  return cells;
}

// "1", "1 and 5", "1, 5 and 8"; with `word` "or": "1, 5 or 8".
std::string listed(const std::vector<std::string>& items, const char* word = "and") {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? std::string(" ") + word + " " : ", ";
    text += items[i];
  }
  return text;
}

std::string digits_named(Digits digits, const char* word = "and") {
  std::vector<std::string> names;
  for (Digits rest = digits; rest != 0; rest = without_lowest(rest)) {
    names.push_back(std::to_string(lowest_digit(rest)));
  }
  return listed(names, word);
}

std::string cells_named(const std::vector<int>& cells) {
  std::vector<std::string> names;
  names.reserve(cells.size());
  for (const int cell : cells) names.push_back(cell_name(cell));
  return listed(names);
}


bool unit_holds_all(int unit, const std::vector<int>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [unit](int cell) { return unit_has(unit, cell); });
}

// Whether every place of `digits` in `unit` is one of `cells`.
bool digits_confined(const CandidateGrid& grid, int unit, Digits digits,
                     const std::vector<int>& cells) {
  const auto& unit_cells = kUnitCells[unit];
  return std::all_of(unit_cells.begin(), unit_cells.end(), [&](int cell) {
    const bool open = (grid.candidates(cell) & digits) != 0;
    return !open || std::find(cells.begin(), cells.end(), cell) != cells.end();
  });
}

// The first unit, in unit order, that holds all of `cells` and for which
// `fits` holds: the unit a technique's search met the pattern in.
template <typename Fits>
int unit_of_pattern(const std::vector<int>& cells, Fits fits) {
  for (int unit = 0; unit < kUnits; ++unit) {
    if (unit_holds_all(unit, cells) && fits(unit)) return unit;
  }
  return kRowUnits;
}

// The box and the line of a locked candidate's crossing: the line is the
// one where the step removes the digit (pointing), or the one whose places
// of it all lie in the box (claiming).
struct Crossing {
  int box;
  int line;
};

Crossing crossing_of(const Step& step, const CandidateGrid& before) {
  const std::vector<int> pattern = pattern_of(step);
  const int first = pattern.front();
  const int box = kUnitsOf[first].box;
  const std::vector<int> removed = removal_cells(step);
  for (const int line :
       {static_cast<int>(kUnitsOf[first].row), static_cast<int>(kUnitsOf[first].column)}) {
    if (!unit_holds_all(line, pattern)) continue;
    const bool fits = step.technique == Technique::kPointing
                          ? unit_holds_all(line, removed)
                          : digits_confined(before, line, step.digits, pattern);
    if (fits) return {box, line};
  }
  return {box, kUnitsOf[first].row};
}

// The lines of a fish's cells: base lines, whose places of the digit lie
// in the cover lines, which lose it elsewhere.
struct Fish {
  std::vector<std::string> bases;   // "2", "7"
  std::vector<std::string> covers;  // "3", "8"
  bool by_rows;
};

Fish fish_of(const Step& step) {
  std::array<bool, kSize> rows{};
  std::array<bool, kSize> columns{};
  for (const int cell : pattern_of(step)) {
    rows[row_of_cell(cell)] = true;
    columns[column_of_cell(cell)] = true;
  }
  const int removed = step.removals[0].cell;
  const bool by_rows = columns[column_of_cell(removed)] && !rows[row_of_cell(removed)];
  Fish fish{{}, {}, by_rows};
  for (int line = 0; line < kSize; ++line) {
    if (rows[line]) (by_rows ? fish.bases : fish.covers).push_back(std::to_string(line + 1));
    if (columns[line]) (by_rows ? fish.covers : fish.bases).push_back(std::to_string(line + 1));
  }
  return fish;
}

// "r5c2 (5 or 8)": a cell and its candidates.
std::string with_candidates(int cell, const CandidateGrid& grid) {
  return cell_name(cell) + " (" + digits_named(grid.candidates(cell), "or") + ")";
}

std::string why(const Step& step, const CandidateGrid& before) {
  const std::vector<int> pattern = pattern_of(step);
  const std::string digits = digits_named(step.digits);
  switch (step.technique) {
    case Technique::kNakedSingle:
      return cell_name(step.placed_cell) + " has no other candidate";
    case Technique::kHiddenSingle: {
      const int unit = unit_of_pattern(pattern, [&](int unit) {
        return small_count(before.places(unit, step.placed_digit)) == 1;
      });
      return digits + " has one place left in " + unit_name(unit);
    }
    case Technique::kPointing: {
      const auto [box, line] = crossing_of(step, before);
      return "in " + unit_name(box) + " the " + digits + " lies in " + unit_name(line) + ", so " +
             unit_name(line) + " outside " + unit_name(box) + " has no " + digits;
    }
    case Technique::kClaiming: {
      const auto [box, line] = crossing_of(step, before);
      return "in " + unit_name(line) + " the " + digits + " lies in " + unit_name(box) + ", so " +
             unit_name(box) + " outside " + unit_name(line) + " has no " + digits;
    }
    case Technique::kNakedPair:
    case Technique::kNakedTriple:
    case Technique::kNakedQuad: {
      const std::vector<int> removed = removal_cells(step);
      const int unit =
          unit_of_pattern(pattern, [&](int unit) { return unit_holds_all(unit, removed); });
      return cells_named(pattern) + " hold only " + digits + " between them, so the rest of " +
             unit_name(unit) + " has none of " + digits_named(step.digits, "or");
    }
    case Technique::kHiddenPair:
    case Technique::kHiddenTriple:
    case Technique::kHiddenQuad: {
      const int unit = unit_of_pattern(
          pattern, [&](int unit) { return digits_confined(before, unit, step.digits, pattern); });
      return "the " + digits + " of " + unit_name(unit) + " go only in " + cells_named(pattern) +
             ", so those cells hold nothing else";
    }
    case Technique::kXWing:
    case Technique::kSwordfish:
    case Technique::kJellyfish: {
      const Fish fish = fish_of(step);
      const std::string bases = (fish.by_rows ? "rows " : "columns ") + listed(fish.bases);
      const std::string covers = (fish.by_rows ? "columns " : "rows ") + listed(fish.covers);
      return "the " + digits + " of " + bases + " lies only in " + covers + ", so the rest of " +
             covers + " has no " + digits;
    }
    case Technique::kXYWing: {
      const Digits z = step.digits & ~before.candidates(pattern[0]);
      return cell_name(pattern[0]) + " holds " + digits_named(before.candidates(pattern[0]), "or") +
             ", and its peers " + with_candidates(pattern[1], before) + " and " +
             with_candidates(pattern[2], before) + " take the other: either way one of them is " +
             digits_named(z) + ", so no cell that sees both has " + digits_named(z);
    }
    case Technique::kXYZWing: {
      const Digits z = before.candidates(pattern[1]) & before.candidates(pattern[2]);
      return cell_name(pattern[0]) + " holds " + digits_named(before.candidates(pattern[0]), "or") +
             ", and its peers " + with_candidates(pattern[1], before) + " and " +
             with_candidates(pattern[2], before) + ": one of the three is " + digits_named(z) +
             ", so no cell that sees all three has " + digits_named(z);
    }
  }
  return {};
}

}  // namespace

std::string cell_name(int cell) {
  return "r" + std::to_string(row_of_cell(cell) + 1) + "c" +
         std::to_string(column_of_cell(cell) + 1);
}

std::string unit_name(int unit) {
  if (unit < kColumnUnits) return "row " + std::to_string(unit - kRowUnits + 1);
  if (unit < kBoxUnits) return "column " + std::to_string(unit - kColumnUnits + 1);
  return "box " + std::to_string(unit - kBoxUnits + 1);
}

std::string explain_step(const Step& step, const CandidateGrid& before) {
  std::string line(technique_name(step.technique));
  line += ':';
  if (step.placed_cell >= 0) {
    line += ' ' + cell_name(step.placed_cell) + '=' + std::to_string(step.placed_digit);
  }
  for (int i = 0; i < step.removal_count; ++i) {
    const Removal& removal = step.removals[i];
    for (Digits rest = removal.digits; rest != 0; rest = without_lowest(rest)) {
      line += ' ' + cell_name(removal.cell) + "<>" + std::to_string(lowest_digit(rest));
    }
  }
  return line + " -- " + why(step, before);
}

std::string nudge_towards(const Step& step, const CandidateGrid& before) {
  const std::vector<int> pattern = pattern_of(step);
  std::string where;
  switch (step.technique) {
    case Technique::kNakedSingle:
      where = cell_name(step.placed_cell);
      break;
    case Technique::kHiddenSingle:
      where = unit_name(unit_of_pattern(pattern, [&](int unit) {
        return small_count(before.places(unit, step.placed_digit)) == 1;
      }));
      break;
    case Technique::kPointing:
      where = unit_name(crossing_of(step, before).box);
      break;
    case Technique::kClaiming:
      where = unit_name(crossing_of(step, before).line);
      break;
    case Technique::kXWing:
    case Technique::kSwordfish:
    case Technique::kJellyfish: {
      const Fish fish = fish_of(step);
      where = "the " + digits_named(step.digits) + "s in " + (fish.by_rows ? "rows " : "columns ") +
              listed(fish.bases);
      break;
    }
    case Technique::kXYWing:
    case Technique::kXYZWing:
      where = cell_name(pattern[0]) + " and the cells it sees";
      break;
    default:  // the subsets
      where = unit_name(unit_of_pattern(pattern, [](int) { return true; }));
      break;
  }
  return std::string(technique_name(step.technique)) + ": look at " + where;
}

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

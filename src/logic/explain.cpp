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
  return std::all_of(cells.begin(), cells.end(), [unit](int cell) { return unit_has(unit, cell); });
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

// A fish's cells are its pattern; a finned fish's, the pattern's first part.
Fish fish_of(const Step& step) {
  std::array<bool, kSize> rows{};
  std::array<bool, kSize> columns{};
  const int body = step.first_part > 0 ? step.first_part : step.pattern_size;
  for (int i = 0; i < body; ++i) {
    const int cell = step.pattern[i];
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

// "(4)r1c3", or for a group "(4)r1c78" or "(4)r12c3".
std::string node_name(const ChainNode& node) {
  std::string rows;
  std::string columns;
  for (int i = 0; i < node.size; ++i) {
    const std::string row = std::to_string(row_of_cell(node.cells[i]) + 1);
    const std::string column = std::to_string(column_of_cell(node.cells[i]) + 1);
    if (rows.find(row) == std::string::npos) rows += row;
    if (columns.find(column) == std::string::npos) columns += column;
  }
  return "(" + std::to_string(node.digit) + ")r" + rows + "c" + columns;
}

// "r1c3", or for a group "r1c7 or r1c8".
std::string node_cells(const ChainNode& node) {
  std::vector<std::string> cells;
  cells.reserve(node.size);
  for (int i = 0; i < node.size; ++i) cells.push_back(cell_name(node.cells[i]));
  return listed(cells, "or");
}

// "r1c3 is 4", or for a group "r1c7 or r1c8 is 4".
std::string node_claim(const ChainNode& node) {
  return node_cells(node) + " is " + std::to_string(node.digit);
}

// The chain in the notation strong solvers write: "=" between two nodes that
// cannot both be false, "-" between two that cannot both be true.
// "(4)r1c3 = (4)r1c8 - (4)r4c8 = (4)r4c7"
std::string chain_text(const Step& step) {
  std::string text;
  for (int i = 0; i < step.chain_length; ++i) {
    if (i > 0) text += i % 2 == 1 ? " = " : " - ";
    text += node_name(step.chain[i]);
  }
  return text;
}

bool same_node(const ChainNode& one, const ChainNode& other) {
  return one.digit == other.digit && one.size == other.size && one.cells == other.cells;
}

// Why a chain's removals follow from its two ends.
std::string why_chain(const Step& step) {
  const ChainNode& first = step.chain[0];
  const ChainNode& last = step.chain[step.chain_length - 1];
  const std::string text = chain_text(step) + " (= not both false, - not both true): ";
  if (same_node(first, last)) {
    return text + "were " + node_name(first) + " false, it would be true, so " + node_claim(first) +
           ", and a cell that sees all of it cannot be " + std::to_string(first.digit);
  }
  const std::string ends = text + node_claim(first) + " or " + node_claim(last);
  if (first.digit == last.digit) {
    return ends + ", so a cell that sees both cannot be " + std::to_string(first.digit);
  }
  if (first.cells[0] == last.cells[0]) {
    return ends + ", so " + cell_name(first.cells[0]) + " can hold nothing else";
  }
  return ends + ", and the two see each other, so neither can take the other's digit";
}

// The unit whose only two places of `digit` are `one` and `other`.
int pair_unit(const CandidateGrid& grid, int digit, int one, int other) {
  for (int unit = 0; unit < kUnits; ++unit) {
    if (unit_has(unit, one) && unit_has(unit, other) &&
        small_count(grid.places(unit, digit)) == 2) {
      return unit;
    }
  }
  return kRowUnits;
}

std::string why_w_wing(const Step& step, const CandidateGrid& before) {
  const int one = step.chain[0].cells[0];
  const int other = step.chain[step.chain_length - 1].cells[0];
  const std::string x = std::to_string(step.chain[0].digit);
  const int y = step.chain[1].digit;
  const int near = step.chain[2].cells[0];
  const int far = step.chain[3].cells[0];
  const std::string unit = unit_name(pair_unit(before, y, near, far));
  return cells_named({one, other}) + " hold only " + digits_named(step.digits) + ", and the " +
         std::to_string(y) + "s of " + unit + " lie only at " + cells_named({near, far}) +
         ", which see one each: were neither cell " + x + ", both would be " + std::to_string(y) +
         " and " + unit + " would have none; so one is " + x + ", and a cell that sees both " +
         "cannot be " + x + " (" + chain_text(step) + ")";
}

std::string why_empty_rectangle(const Step& step) {
  const std::string digit = digits_named(step.digits);
  const int box = box_unit(step.pattern[0]);
  const int near = step.pattern[step.first_part];
  const int far = step.pattern[step.first_part + 1];
  const int target = step.removals[0].cell;
  const bool pair_in_column = column_of_cell(near) == column_of_cell(far);
  const int row = kRowUnits + row_of_cell(pair_in_column ? near : target);
  const int column = kColumnUnits + column_of_cell(pair_in_column ? target : near);
  const int pair = pair_in_column ? column_unit(near) : row_unit(near);
  return "in " + unit_name(box) + " the " + digit + "s lie only in " + unit_name(row) + " and " +
         unit_name(column) + ", and " + unit_name(pair) + " has its " + digit + " at " +
         cell_name(near) + " or " + cell_name(far) + ": were " + cell_name(target) + " " + digit +
         ", " + cell_name(far) + " would not be, " + cell_name(near) + " would, and " +
         unit_name(box) + " would have no place left for " + digit;
}

std::string why_unique_rectangle(const Step& step, const CandidateGrid& before) {
  const std::vector<int> corners = pattern_of(step);
  std::vector<int> in_order = corners;
  std::sort(in_order.begin(), in_order.end());
  const std::string pair = digits_named(step.digits);
  const std::string swap = "the rectangle " + cells_named(in_order) + " could swap " + pair +
                           " and the puzzle would have two completions";
  if (step.first_part == 3) {
    return cells_named({corners[0], corners[1], corners[2]}) + " hold only " + pair + ": were " +
           cell_name(corners[3]) + " " + digits_named(step.digits, "or") + " too, " + swap +
           ", so it is neither";
  }
  const std::string floor = cells_named({corners[0], corners[1]}) + " hold only " + pair;
  const int roof = corners[2];
  const int other_roof = corners[3];
  const Removal& removal = step.removals[0];
  if (removal.cell != roof && removal.cell != other_roof) {
    const std::string extra = digits_named(removal.digits);
    return floor + ", and " + cells_named({roof, other_roof}) + " only those and " + extra +
           ": were neither " + extra + ", " + swap + "; so one is " + extra +
           ", and a cell that sees both cannot be " + extra;
  }
  const int kept = lowest_digit(step.digits & ~removal.digits);
  const int unit = pair_unit(before, kept, roof, other_roof);
  return floor + ", and in " + unit_name(unit) + " the " + std::to_string(kept) + " goes only in " +
         cells_named({roof, other_roof}) + ": were either " + digits_named(removal.digits) + ", " +
         swap + ", so neither is " + digits_named(removal.digits);
}

std::string why_finned_fish(const Step& step) {
  const Fish fish = fish_of(step);
  const std::string digit = digits_named(step.digits);
  const std::string bases = (fish.by_rows ? "rows " : "columns ") + listed(fish.bases);
  const std::string covers = (fish.by_rows ? "columns " : "rows ") + listed(fish.covers);
  const std::vector<int> fins(step.pattern.begin() + step.first_part,
                              step.pattern.begin() + step.pattern_size);
  const std::string box = unit_name(box_unit(fins.front()));
  const std::string fin = fins.size() == 1 ? "the fin " : "the fins ";
  return "the " + digit + "s of " + bases + " lie in " + covers + " but for " + fin +
         cells_named(fins) + " in " + box + ": either the fish stands and the rest of " + covers +
         " has no " + digit + ", or a fin holds it and the rest of " + box +
         " has none; a cell in both cannot be " + digit;
}

std::string why_colouring(const Step& step) {
  const std::string digit = digits_named(step.digits);
  const std::vector<int> one(step.pattern.begin(), step.pattern.begin() + step.first_part);
  const std::vector<int> other(step.pattern.begin() + step.first_part,
                               step.pattern.begin() + step.pattern_size);
  std::string colours = "the " + digit + "s joined in pairs (each its unit's only two places) " +
                        "colour " + cells_named(one) + " one way and " + cells_named(other) +
                        " the other, and one colour is all " + digit + "s: ";
  const int removed = step.removals[0].cell;
  const bool wrap = std::find(step.pattern.begin(), step.pattern.begin() + step.pattern_size,
                              removed) != step.pattern.begin() + step.pattern_size;
  if (!wrap) {
    colours += "a cell that sees both colours cannot be " + digit;
    return colours;
  }
  const std::vector<int>& wrong =
      std::find(one.begin(), one.end(), removed) != one.end() ? one : other;
  for (const int cell : wrong) {
    for (const int mate : wrong) {
      if (mate <= cell || !share_a_unit(cell, mate)) continue;
      colours += cells_named({cell, mate}) + ", of one colour, see each other, so that colour " +
                 "has no " + digit;
      return colours;
    }
  }
  return colours;
}

std::string why_als_xz(const Step& step, const CandidateGrid& before) {
  Digits taken = 0;
  for (int i = 0; i < step.removal_count; ++i) taken |= step.removals[i].digits;
  const std::string x = digits_named(step.digits & ~taken);
  const std::string z = digits_named(taken);
  std::array<std::string, 2> sets;
  for (int part = 0; part < 2; ++part) {
    const int begin = part == 0 ? 0 : step.first_part;
    const int end = part == 0 ? step.first_part : step.pattern_size;
    const std::vector<int> cells(step.pattern.begin() + begin, step.pattern.begin() + end);
    Digits digits = 0;
    for (const int cell : cells) digits |= before.candidates(cell);
    sets[part] = cells_named(cells) + (cells.size() == 1 ? " holds" : " hold") + " only " +
                 digits_named(digits);
  }
  return sets[0] + ", and " + sets[1] + ": each set has one digit more than cells, and every " + x +
         " of one sees every " + x + " of the other, so one set has no " + x +
         " and is locked without it; " + z + " is then in one set or the other, so a cell that " +
         "sees every " + z + " of both cannot be " + z;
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
    case Technique::kSkyscraper:
    case Technique::kTwoStringKite:
    case Technique::kXChain:
    case Technique::kXYChain:
    case Technique::kAlternatingChain:
      return why_chain(step);
    case Technique::kEmptyRectangle:
      return why_empty_rectangle(step);
    case Technique::kUniqueRectangle:
      return why_unique_rectangle(step, before);
    case Technique::kWWing:
      return why_w_wing(step, before);
    case Technique::kFinnedXWing:
    case Technique::kFinnedSwordfish:
      return why_finned_fish(step);
    case Technique::kSimpleColouring:
      return why_colouring(step);
    case Technique::kAlsXz:
      return why_als_xz(step, before);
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
    case Technique::kSkyscraper:
    case Technique::kTwoStringKite:
    case Technique::kEmptyRectangle:
    case Technique::kFinnedXWing:
    case Technique::kFinnedSwordfish:
    case Technique::kSimpleColouring:
    case Technique::kXChain:
      where = "the " + digits_named(step.digits) + "s";
      break;
    case Technique::kXYChain:
      where = "the cells with two candidates";
      break;
    case Technique::kWWing:
      where = cells_named({pattern[0], pattern.back()});
      break;
    case Technique::kUniqueRectangle:
    case Technique::kAlsXz:
      where = cells_named(pattern);
      break;
    case Technique::kAlternatingChain:
      where = "the " + std::to_string(step.chain[0].digit) + " in " + node_cells(step.chain[0]);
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

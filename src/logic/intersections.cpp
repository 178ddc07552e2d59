// Locked candidates: a digit that one unit may take only where another crosses it.
#include "logic/intersections.h"

#include <array>
#include <vector>

#include "logic/naming.h"

namespace {

// Where a box and a row or column cross: three cells.
struct Crossing {
  int box;           // the box's unit
  int line;          // the row's or column's unit
  Places box_part;   // the box's cells that are in the line
  Places line_part;  // the line's cells that are in the box
};

constexpr int kCrossings = kSize * 2 * kBoxSize;  // each box with three rows and three columns

constexpr std::array<Crossing, kCrossings> make_crossings() {
  constexpr Places kThree = (1U << kBoxSize) - 1;                          // three places in a row
  constexpr Places kThreeDown = 1U | 1U << kBoxSize | 1U << 2 * kBoxSize;  // three down a box
  std::array<Crossing, kCrossings> crossings{};
  int count = 0;
  for (int box = 0; box < kSize; ++box) {
    const int band = box / kBoxSize;   // which three rows the box spans
    const int stack = box % kBoxSize;  // which three columns
    for (int i = 0; i < kBoxSize; ++i) {
      crossings[count++] = {kBoxUnits + box, kRowUnits + band * kBoxSize + i,
                            static_cast<Places>(kThree << kBoxSize * i),
                            static_cast<Places>(kThree << kBoxSize * stack)};
      crossings[count++] = {kBoxUnits + box, kColumnUnits + stack * kBoxSize + i,
                            static_cast<Places>(kThreeDown << i),
                            static_cast<Places>(kThree << kBoxSize * band)};
    }
  }
  return crossings;
}
inline constexpr std::array<Crossing, kCrossings> kCrossingsOfBoxes = make_crossings();

// `digit`, locked in `home` where it crosses `other`, leaves the rest of
// `other`.
void take_locked_digit(const CandidateGrid& grid, Technique technique, int home, int other,
                       int digit, Step& step) {
  const Digits bit = digit_set(digit);
  step.start(technique);
  step.pattern = IntersectionPattern{digit, home, other};
  for (const int cell : kUnitCells[home]) {
    if (unit_has(other, cell) && (grid.candidates(cell) & bit) != 0) step.cells.set(cell);
  }
  for (const int cell : kUnitCells[other]) {
    if (!unit_has(home, cell)) step.remove(cell, grid.candidates(cell) & bit);
  }
}

// A digit that one unit of a crossing (`home`: the box for pointing, the
// line for claiming) may take only where the other crosses it is locked
// there, and leaves the other unit's remaining cells.
bool find_locked_candidates(const CandidateGrid& grid, Technique technique, Step& step) {
  const bool box_is_home = technique == Technique::kPointing;
  for (const Crossing& crossing : kCrossingsOfBoxes) {
    const int home = box_is_home ? crossing.box : crossing.line;
    const int other = box_is_home ? crossing.line : crossing.box;
    const Places home_part = box_is_home ? crossing.box_part : crossing.line_part;
    const Places other_part = box_is_home ? crossing.line_part : crossing.box_part;
    for (int digit = 1; digit <= kSize; ++digit) {
      const Places in_home = grid.places(home, digit);
      const bool locked = in_home != 0 && (in_home & ~home_part) == 0;
      if (locked && (grid.places(other, digit) & ~other_part) != 0) {
        take_locked_digit(grid, technique, home, other, digit, step);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// A digit that a box may take only in one row (or column) is the box's
// there, and leaves the rest of that row.
bool find_pointing(const CandidateGrid& grid, Step& step) {
  return find_locked_candidates(grid, Technique::kPointing, step);
}

// A digit that a row (or column) may take only in one box is the row's
// there, and leaves the rest of that box.
bool find_claiming(const CandidateGrid& grid, Step& step) {
  return find_locked_candidates(grid, Technique::kClaiming, step);
}

namespace {

// Some of a unit's empty cells, chosen, with their digits.
struct Chosen {
  CellList<3> cells;
  Digits digits = 0;
};

// The ways to choose one to three of `cells`, each with its digits.
std::vector<Chosen> choices_of(const CandidateGrid& grid, const std::vector<int>& cells) {
  constexpr int kMostChosen = 3;
  std::vector<Chosen> choices;
  for (unsigned chosen = 1; chosen < 1U << cells.size(); ++chosen) {
    if (small_count(chosen) > kMostChosen) continue;
    Chosen choice;
    for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
      choice.cells.add(cells[lowest_bit(rest)]);
      choice.digits |= grid.candidates(cells[lowest_bit(rest)]);
    }
    choices.push_back(choice);
  }
  return choices;
}

// The empty cells of `unit` that are in `other`, or that are not.
std::vector<int> empty_cells(const CandidateGrid& grid, int unit, int other, bool in_other) {
  std::vector<int> cells;
  for (const int cell : kUnitCells[unit]) {
    if (grid.candidates(cell) != 0 && unit_has(other, cell) == in_other) cells.push_back(cell);
  }
  return cells;
}

// Takes `digits` from the cells of `unit` but those of `kept`.
void take_from_unit_but(const CandidateGrid& grid, int unit, const CellSet& kept, Digits digits,
                        std::array<Digits, kCells>& lost) {
  for (const int cell : kUnitCells[unit]) {
    if (!kept[cell]) lost[cell] |= grid.candidates(cell) & digits;
  }
}

// The sue de coq of the crossing cells `crossing` of `box` and `line`, with
// the fewest cells below `fewest`, written to `step`.
bool take_sue_de_coq(const CandidateGrid& grid, int box, int line, const Chosen& crossing,
                     const std::vector<Chosen>& line_choices,
                     const std::vector<Chosen>& box_choices, int& fewest, Step& step) {
  const Digits crossing_digits = crossing.digits;
  const int crossing_cells = crossing.cells.size;
  bool found = false;
  for (const Chosen& in_line : line_choices) {
    if ((in_line.digits & crossing_digits) == 0) continue;
    for (const Chosen& in_box : box_choices) {
      const int cells = crossing_cells + in_line.cells.size + in_box.cells.size;
      if (cells >= fewest || (in_box.digits & crossing_digits) == 0 ||
          (in_box.digits & in_line.digits) != 0 ||
          digit_count(crossing_digits | in_line.digits | in_box.digits) != cells) {
        continue;
      }
      CellSet line_kept;
      CellSet box_kept;
      for (const int cell : crossing.cells) {
        line_kept.set(cell);
        box_kept.set(cell);
      }
      for (const int cell : in_line.cells) line_kept.set(cell);
      for (const int cell : in_box.cells) box_kept.set(cell);
      std::array<Digits, kCells> lost{};
      take_from_unit_but(grid, line, line_kept, in_line.digits | (crossing_digits & ~in_box.digits),
                         lost);
      take_from_unit_but(grid, box, box_kept, in_box.digits | (crossing_digits & ~in_line.digits),
                         lost);
      Step candidate;
      candidate.start(Technique::kSueDeCoq);
      for (int cell = 0; cell < kCells; ++cell) candidate.remove(cell, lost[cell]);
      if (!candidate.makes_progress()) continue;
      candidate.cells = line_kept | box_kept;
      candidate.pattern = SueDeCoqPattern{box,
                                          line,
                                          crossing.cells,
                                          in_line.cells,
                                          in_box.cells,
                                          crossing_digits,
                                          in_line.digits,
                                          in_box.digits};
      step = candidate;
      fewest = cells;
      found = true;
    }
  }
  return found;
}

}  // namespace

// Of the sue de coqs that take something, the one with the fewest cells.
bool find_sue_de_coq(const CandidateGrid& grid, Step& step) {
  constexpr int kMoreDigitsThanCells = 2;
  int fewest = kCells;
  bool found = false;
  for (const Crossing& crossing : kCrossingsOfBoxes) {
    const std::vector<int> crossed = empty_cells(grid, crossing.line, crossing.box, true);
    if (crossed.size() < 2) continue;
    const std::vector<Chosen> line_choices =
        choices_of(grid, empty_cells(grid, crossing.line, crossing.box, false));
    const std::vector<Chosen> box_choices =
        choices_of(grid, empty_cells(grid, crossing.box, crossing.line, false));
    for (const Chosen& middle : choices_of(grid, crossed)) {
      if (middle.cells.size < 2 ||
          digit_count(middle.digits) < middle.cells.size + kMoreDigitsThanCells) {
        continue;
      }
      found = take_sue_de_coq(grid, crossing.box, crossing.line, middle, line_choices, box_choices,
                              fewest, step) ||
              found;
    }
  }
  return found;
}

// --- Words ----------------------------------------------------------------------

std::string why_locked_candidates(const Step& step, const CandidateGrid& /*before*/) {
  const auto& [digit, home, other] = std::get<IntersectionPattern>(step.pattern);
  const std::string d = std::to_string(digit);
  return "in " + unit_name(home) + " the " + d + " lies in " + unit_name(other) + ", so " +
         unit_name(other) + " outside " + unit_name(home) + " has no " + d;
}

std::string where_locked_candidates(const Step& step, const CandidateGrid& /*before*/) {
  return unit_name(std::get<IntersectionPattern>(step.pattern).home);
}

std::string why_sue_de_coq(const Step& step, const CandidateGrid& /*before*/) {
  const auto& found = std::get<SueDeCoqPattern>(step.pattern);
  const auto hold = [](const CellList<3>& cells, Digits digits) {
    return cells_named(cells) + (cells.size == 1 ? " holds only " : " hold only ") +
           digits_named(digits);
  };
  const Digits all = found.crossing_digits | found.line_digits | found.box_digits;
  const int cells = found.crossing.size + found.line_cells.size + found.box_cells.size;
  return hold(found.crossing, found.crossing_digits) + " where " + unit_name(found.box) +
         " crosses " + unit_name(found.line) + "; in " + unit_name(found.line) + ", " +
         hold(found.line_cells, found.line_digits) + "; in " + unit_name(found.box) + ", " +
         hold(found.box_cells, found.box_digits) + ". The " + std::to_string(cells) +
         " cells hold " + std::to_string(digit_count(all)) +
         " digits, and none can stand in two of them (the line's cells and the box's share "
         "none), so each is there once: the rest of " +
         unit_name(found.line) + " cannot be " +
         digits_named(found.line_digits | (found.crossing_digits & ~found.box_digits), "or") +
         ", nor the rest of " + unit_name(found.box) + " " +
         digits_named(found.box_digits | (found.crossing_digits & ~found.line_digits), "or");
}

std::string where_sue_de_coq(const Step& step, const CandidateGrid& /*before*/) {
  const auto& found = std::get<SueDeCoqPattern>(step.pattern);
  return "where " + unit_name(found.box) + " crosses " + unit_name(found.line);
}

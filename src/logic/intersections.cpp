// Locked candidates: a digit that one unit may take only where another crosses it.
#include "logic/intersections.h"

#include <array>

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

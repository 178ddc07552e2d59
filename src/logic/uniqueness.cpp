// Unique rectangles of types 1, 2 and 4, and the bivalue universal grave plus one.
#include "logic/uniqueness.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "logic/naming.h"

namespace {

constexpr int kCorners = 4;

// The rectangle's corners, those with only the two digits (the floor) first,
// then the others (the roof).
struct Rectangle {
  std::array<int, kCorners> corners;
  int floor;  // how many corners hold only the two digits
};

// Type 1: three corners hold only the two digits, so the fourth must hold
// something else: it loses both. Type 2: the two roof corners, in one row or
// column, hold one more digit, the same: one of them is that digit, which
// leaves the cells that see both. Type 4: in a unit the roof corners share,
// one of the two digits has no other place: one of them is that digit, so
// neither can be the other.
bool take_from_rectangle(const CandidateGrid& grid, const Rectangle& rectangle, Digits pair,
                         Step& step) {
  step.start(Technique::kUniqueRectangle);
  for (const int corner : rectangle.corners) step.cells.set(corner);
  RectanglePattern found{0, pair, rectangle.corners};
  const int roof = rectangle.corners[2];
  const int other_roof = rectangle.corners[3];
  if (rectangle.floor == 3) {
    step.remove(rectangle.corners[3], pair);
    found.type = 1;
    step.pattern = found;
    return true;
  }
  if (rectangle.floor != 2 || !share_a_unit(roof, other_roof)) return false;
  const Digits extra = grid.candidates(roof) & ~pair;
  if (digit_count(extra) == 1 && grid.candidates(other_roof) == (pair | extra)) {
    remove_from_common_peers(grid, roof, other_roof, extra, step);
    if (step.makes_progress()) {
      found.type = 2;
      found.extra = extra;
      step.pattern = found;
      return true;
    }
  }
  const CellUnits& units = kUnitsOf[roof];
  for (const int unit : {units.row, units.column, units.box}) {
    if (!unit_has(unit, other_roof)) continue;
    const auto roof_places = static_cast<Places>(1U << place_in_unit(unit, roof) |
                                                 1U << place_in_unit(unit, other_roof));
    for (Digits rest = pair; rest != 0; rest = without_lowest(rest)) {
      const int digit = lowest_digit(rest);
      if (grid.places(unit, digit) == roof_places) {
        const Digits other = pair & ~digit_set(digit);
        step.remove(roof, other);
        step.remove(other_roof, other);
        found.type = 4;
        found.unit = unit;
        found.kept = digit;
        step.pattern = found;
        return true;
      }
    }
  }
  return false;
}

// The rectangle of `corners` for the digits `pair`, which every corner may
// take, its corners in floor-then-roof order; false when fewer than two
// corners hold the pair alone.
bool order_corners(const CandidateGrid& grid, const std::array<int, kCorners>& corners, Digits pair,
                   Rectangle& rectangle) {
  rectangle.floor = 0;
  int roof = kCorners;
  for (const int corner : corners) {
    if (grid.candidates(corner) == pair) {
      rectangle.corners[rectangle.floor++] = corner;
    } else {
      rectangle.corners[--roof] = corner;
    }
  }
  // The roof in reading order.
  if (rectangle.floor == 2 && rectangle.corners[2] > rectangle.corners[3]) {
    std::swap(rectangle.corners[2], rectangle.corners[3]);
  }
  return rectangle.floor >= 2 && rectangle.floor < kCorners;
}

// The rectangle's steps for each pair of digits that all four corners may
// take.
bool find_in_rectangle(const CandidateGrid& grid, const std::array<int, kCorners>& corners,
                       Step& step) {
  Digits common = kAllDigits;
  for (const int corner : corners) common &= grid.candidates(corner);
  for (Digits first = common; first != 0; first = without_lowest(first)) {
    for (Digits second = without_lowest(first); second != 0; second = without_lowest(second)) {
      const Digits pair = lowest_member(first) | lowest_member(second);
      Rectangle rectangle{};
      if (order_corners(grid, corners, pair, rectangle) &&
          take_from_rectangle(grid, rectangle, pair, step)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool find_unique_rectangle(const CandidateGrid& grid, Step& step) {
  for (int top = 0; top < kSize; ++top) {
    for (int bottom = top + 1; bottom < kSize; ++bottom) {
      for (int left = 0; left < kSize; ++left) {
        for (int right = left + 1; right < kSize; ++right) {
          // Two boxes: the rows share a band or the columns a stack, not both.
          const bool one_band = box_start(top) == box_start(bottom);
          const bool one_stack = box_start(left) == box_start(right);
          if (one_band != one_stack &&
              find_in_rectangle(grid,
                                {cell_at(top, left), cell_at(top, right), cell_at(bottom, left),
                                 cell_at(bottom, right)},
                                step)) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

bool find_bug_plus_one(const CandidateGrid& grid, Step& step) {
  constexpr int kBugPlusOne = 3;  // candidates of the one cell with more than two
  int odd = -1;
  for (int cell = 0; cell < kCells; ++cell) {
    const int count = digit_count(grid.candidates(cell));
    if (count == 0 || count == 2) continue;
    if (count != kBugPlusOne || odd >= 0) return false;
    odd = cell;
  }
  if (odd < 0) return false;
  // The digit with three places in each of the odd cell's units; every
  // other place count in the grid must be two, or none.
  const CellUnits& units = kUnitsOf[odd];
  int extra = 0;
  for (Digits rest = grid.candidates(odd); rest != 0; rest = without_lowest(rest)) {
    const int digit = lowest_digit(rest);
    if (small_count(grid.places(units.row, digit)) == kBugPlusOne &&
        small_count(grid.places(units.column, digit)) == kBugPlusOne &&
        small_count(grid.places(units.box, digit)) == kBugPlusOne) {
      extra = digit;
    }
  }
  if (extra == 0) return false;
  for (int unit = 0; unit < kUnits; ++unit) {
    for (int digit = 1; digit <= kSize; ++digit) {
      const int places = small_count(grid.places(unit, digit));
      const bool odd_one = digit == extra && unit_has(unit, odd);
      if (places != (odd_one ? kBugPlusOne : 2) && places != 0) return false;
    }
  }
  step.start(Technique::kBugPlusOne);
  step.cells.set(odd);
  step.place(odd, extra);
  step.pattern = BugPattern{odd, extra};
  return true;
}

// --- Words ----------------------------------------------------------------------

std::string why_bug_plus_one(const Step& step, const CandidateGrid& /*before*/) {
  const auto& bug = std::get<BugPattern>(step.pattern);
  const std::string cell = cell_name(bug.cell);
  const std::string digit = std::to_string(bug.digit);
  return "every empty cell but " + cell + " holds two candidates, and each digit has two places " +
         "in every unit, but " + digit + " three in the row, column and box of " + cell +
         ": were " + cell + " not " + digit +
         ", every cell would hold two and every unit two places of each, a deadly pattern that "
         "leaves the puzzle two completions or none, so " +
         cell + " is " + digit;
}

std::string where_bug_plus_one(const Step& /*step*/, const CandidateGrid& /*before*/) {
  return "the cells with more than two candidates";
}

std::string why_unique_rectangle(const Step& step, const CandidateGrid& /*before*/) {
  const auto& rectangle = std::get<RectanglePattern>(step.pattern);
  const auto& corners = rectangle.corners;
  std::vector<int> in_order(corners.begin(), corners.end());
  std::sort(in_order.begin(), in_order.end());
  const std::string pair = digits_named(rectangle.pair);
  const std::string swap = "the rectangle " + cells_named(in_order) + " could swap " + pair +
                           " and the puzzle would have two completions";
  if (rectangle.type == 1) {
    return cells_named({corners[0], corners[1], corners[2]}) + " hold only " + pair + ": were " +
           cell_name(corners[3]) + " " + digits_named(rectangle.pair, "or") + " too, " + swap +
           ", so it is neither";
  }
  const std::string floor = cells_named({corners[0], corners[1]}) + " hold only " + pair;
  const std::string roof = cells_named({corners[2], corners[3]});
  if (rectangle.type == 2) {
    const std::string extra = digits_named(rectangle.extra);
    return floor + ", and " + roof + " only those and " + extra + ": were neither " + extra + ", " +
           swap + "; so one is " + extra + ", and a cell that sees both cannot be " + extra;
  }
  const std::string other = digits_named(rectangle.pair & ~digit_set(rectangle.kept));
  return floor + ", and in " + unit_name(rectangle.unit) + " the " +
         std::to_string(rectangle.kept) + " goes only in " + roof + ": were either " + other +
         ", " + swap + ", so neither is " + other;
}

std::string where_unique_rectangle(const Step& step, const CandidateGrid& /*before*/) {
  const auto& corners = std::get<RectanglePattern>(step.pattern).corners;
  return cells_named(std::vector<int>(corners.begin(), corners.end()));
}

// Unique rectangles of types 1 to 6, hidden rectangles, and the bivalue
// universal grave plus one.
#include "logic/uniqueness.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "logic/naming.h"

namespace {

constexpr int kCorners = 4;

// The rectangle's corners, those with only the two digits (the floor) first,
// then the others (the roof) in reading order.
struct Rectangle {
  std::array<int, kCorners> corners;
  int floor;  // how many corners hold only the two digits
};

// The units that all of `cells` share.
template <typename Cells>
std::vector<int> shared_units(const Cells& cells) {
  std::vector<int> units;
  const CellUnits& first = kUnitsOf[*cells.begin()];
  for (const int unit : {first.row, first.column, first.box}) {
    if (std::all_of(cells.begin(), cells.end(), [&](int cell) { return unit_has(unit, cell); })) {
      units.push_back(unit);
    }
  }
  return units;
}

class RectangleSearch {
 public:
  RectangleSearch(const CandidateGrid& grid, const Rectangle& rectangle, Digits pair, Step& step)
      : grid_(grid), rectangle_(rectangle), pair_(pair), step_(step) {}

  // The rectangle's step of the cheapest type that takes something.
  bool take() {
    const int floor = rectangle_.floor;
    if (floor == 3) return type_1();
    return (floor == 2 && (type_2() || type_4() || type_6())) || type_5() ||
           (floor == 2 && type_3());
  }

 private:
  [[nodiscard]] int roof(int index) const { return rectangle_.corners[rectangle_.floor + index]; }
  [[nodiscard]] std::vector<int> roof_cells() const {
    return {rectangle_.corners.begin() + rectangle_.floor, rectangle_.corners.end()};
  }

  // A fresh step of `type`, the rectangle's corners its cells.
  RectanglePattern start(int type) {
    step_.start(Technique::kUniqueRectangle);
    for (const int corner : rectangle_.corners) step_.cells.set(corner);
    RectanglePattern found{type, pair_, rectangle_.corners};
    found.floor = rectangle_.floor;
    return found;
  }
  bool done(const RectanglePattern& found) {
    if (!step_.makes_progress()) return false;
    step_.pattern = found;
    return true;
  }

  // Type 1: three corners hold only the two digits, so the fourth must hold
  // something else: it loses both.
  bool type_1() {
    RectanglePattern found = start(1);
    step_.remove(rectangle_.corners[3], pair_);
    return done(found);
  }

  // Type 2: the two roof corners, in one unit, hold one more digit, the same:
  // one of them is that digit, which leaves the cells that see both.
  bool type_2() {
    if (!share_a_unit(roof(0), roof(1))) return false;
    const Digits extra = grid_.candidates(roof(0)) & ~pair_;
    if (digit_count(extra) != 1 || grid_.candidates(roof(1)) != (pair_ | extra)) return false;
    RectanglePattern found = start(2);
    found.extra = extra;
    remove_from_common_peers(grid_, roof(0), roof(1), extra, step_);
    return done(found);
  }

  // Type 4: in a unit the roof corners share, one of the two digits has no
  // other place: one of them is that digit, so neither can be the other.
  bool type_4() {
    for (const int unit : shared_units(roof_cells())) {
      const auto roof_places = static_cast<Places>(1U << place_in_unit(unit, roof(0)) |
                                                   1U << place_in_unit(unit, roof(1)));
      for (Digits rest = pair_; rest != 0; rest = without_lowest(rest)) {
        const int digit = lowest_digit(rest);
        if (grid_.places(unit, digit) != roof_places) continue;
        RectanglePattern found = start(4);
        const Digits other = pair_ & ~digit_set(digit);
        step_.remove(roof(0), other);
        step_.remove(roof(1), other);
        found.unit = unit;
        found.kept = digit;
        return done(found);
      }
    }
    return false;
  }

  // Type 5: the roof corners, not in one unit, hold one more digit, the
  // same, and nothing else: one of them is that digit, which leaves the
  // cells that see them all.
  bool type_5() {
    const std::vector<int> roof = roof_cells();
    if (!shared_units(roof).empty()) return false;
    const Digits extra = grid_.candidates(roof[0]) & ~pair_;
    if (digit_count(extra) != 1) return false;
    CellSet seen;
    seen.set();
    for (const int corner : roof) {
      if (grid_.candidates(corner) != (pair_ | extra)) return false;
      seen &= peer_sets()[corner];
    }
    RectanglePattern found = start(5);
    found.extra = extra;
    remove_from_cells(grid_, seen, extra, step_);
    return done(found);
  }

  // Type 6: the floor corners diagonal, and in both rows (or both columns)
  // one of the digits has no places but the corners. Were a roof corner
  // that digit, the floor corner beside it could not be, nor then the other
  // roof corner's neighbour... the corners would alternate the two digits
  // and could swap them. So neither roof corner is that digit.
  bool type_6() {
    const int one = rectangle_.corners[0];
    const int other = rectangle_.corners[1];
    if (share_a_unit(one, other)) return false;
    for (const bool by_rows : {true, false}) {
      const std::array<int, 2> lines =
          by_rows ? std::array<int, 2>{row_unit(one), row_unit(other)}
                  : std::array<int, 2>{column_unit(one), column_unit(other)};
      for (Digits rest = pair_; rest != 0; rest = without_lowest(rest)) {
        const int digit = lowest_digit(rest);
        const bool only_corners = std::all_of(lines.begin(), lines.end(), [&](int line) {
          return small_count(grid_.places(line, digit)) == 2;
        });
        if (!only_corners) continue;
        RectanglePattern found = start(6);
        step_.remove(roof(0), digit_set(digit));
        step_.remove(roof(1), digit_set(digit));
        found.unit = lines[0];
        found.kept = digit;
        return done(found);
      }
    }
    return false;
  }

  // Type 3: the roof corners, in one unit, hold more digits: one of them
  // holds one of those extras, so the two stand as one cell with the extras
  // for candidates. With other cells of the unit that make, with it, as
  // many digits as cells (a naked subset), the unit's other cells lose them.
  bool type_3() {
    const Digits extras = (grid_.candidates(roof(0)) | grid_.candidates(roof(1))) & ~pair_;
    for (const int unit : shared_units(roof_cells())) {
      std::vector<int> others;
      for (const int cell : kUnitCells[unit]) {
        const Digits digits = grid_.candidates(cell);
        if (cell != roof(0) && cell != roof(1) && digits != 0 &&
            digit_count(digits | extras) <= kMostSubsetCells) {
          others.push_back(cell);
        }
      }
      // Subsets of the other cells, smallest first, by bit mask.
      for (int size = 1; size < kMostSubsetCells; ++size) {
        for (unsigned chosen = 1; chosen < 1U << others.size(); ++chosen) {
          if (small_count(chosen) == size && type_3_with(unit, extras, others, chosen)) {
            return true;
          }
        }
      }
    }
    return false;
  }

  // Type 3 with the `chosen` cells of `others` (bit i for others[i]).
  bool type_3_with(int unit, Digits extras, const std::vector<int>& others, unsigned chosen) {
    Digits digits = extras;
    for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
      digits |= grid_.candidates(others[lowest_bit(rest)]);
    }
    if (digit_count(digits) != small_count(chosen) + 1 || (digits & pair_) != 0) return false;
    RectanglePattern found = start(3);
    found.unit = unit;
    found.extra = digits;
    CellSet locked;
    locked.set(roof(0));
    locked.set(roof(1));
    for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
      found.subset.add(others[lowest_bit(rest)]);
      locked.set(others[lowest_bit(rest)]);
      step_.cells.set(others[lowest_bit(rest)]);
    }
    for (const int cell : kUnitCells[unit]) {
      if (!locked[cell]) step_.remove(cell, grid_.candidates(cell) & digits);
    }
    return done(found);
  }

  const CandidateGrid& grid_;
  const Rectangle& rectangle_;
  Digits pair_;
  Step& step_;
};

// The rectangle of `corners` for the digits `pair`, which every corner may
// take, its corners in floor-then-roof order; false when no corner holds
// the pair alone, or every corner does.
bool order_corners(const CandidateGrid& grid, const std::array<int, kCorners>& corners, Digits pair,
                   Rectangle& rectangle) {
  rectangle.floor = 0;
  std::array<int, kCorners> roof{};
  int roofs = 0;
  for (const int corner : corners) {
    if (grid.candidates(corner) == pair) {
      rectangle.corners[rectangle.floor++] = corner;
    } else {
      roof[roofs++] = corner;
    }
  }
  // The roof in reading order, as `corners` is.
  std::copy(roof.begin(), roof.begin() + roofs, rectangle.corners.begin() + rectangle.floor);
  return rectangle.floor >= 1 && rectangle.floor < kCorners;
}

// A hidden rectangle: a floor corner, and in the row and the column of its
// diagonal one of the pair goes only in the corners. Were the diagonal the
// other digit, its row and column neighbours would be the first, the floor
// corner the other, and the corners could swap them: so it is not.
bool take_hidden(const CandidateGrid& grid, const Rectangle& rectangle, Digits pair, Step& step) {
  for (int index = 0; index < rectangle.floor; ++index) {
    const int floor = rectangle.corners[index];
    const auto* const diagonal =
        std::find_if(rectangle.corners.begin(), rectangle.corners.end(),
                     [&](int corner) { return corner != floor && !share_a_unit(corner, floor); });
    const int target = *diagonal;
    if (grid.candidates(target) == pair) continue;
    for (Digits rest = pair; rest != 0; rest = without_lowest(rest)) {
      const int digit = lowest_digit(rest);
      if (small_count(grid.places(row_unit(target), digit)) != 2 ||
          small_count(grid.places(column_unit(target), digit)) != 2) {
        continue;
      }
      step.start(Technique::kHiddenRectangle);
      for (const int corner : rectangle.corners) step.cells.set(corner);
      step.remove(target, pair & ~digit_set(digit));
      // Corner 0 the floor corner, corner 3 its diagonal.
      std::array<int, kCorners> corners{floor, 0, 0, target};
      int middle = 1;
      for (const int corner : rectangle.corners) {
        if (corner != floor && corner != target) corners[middle++] = corner;
      }
      RectanglePattern found{0, pair, corners};
      found.floor = 1;
      found.kept = digit;
      step.pattern = found;
      return true;
    }
  }
  return false;
}

// Calls `each` with the rectangle of `corners` for each pair of digits every
// corner may take, as ordered corners; true at the first call that is.
template <typename Each>
bool each_pair(const CandidateGrid& grid, const std::array<int, kCorners>& corners, Each each) {
  Digits common = kAllDigits;
  for (const int corner : corners) common &= grid.candidates(corner);
  for (Digits first = common; first != 0; first = without_lowest(first)) {
    for (Digits second = without_lowest(first); second != 0; second = without_lowest(second)) {
      const Digits pair = lowest_member(first) | lowest_member(second);
      Rectangle rectangle{};
      if (order_corners(grid, corners, pair, rectangle) && each(rectangle, pair)) return true;
    }
  }
  return false;
}

// Calls `each` for every rectangle in two rows, two columns and two boxes,
// and each pair of digits its corners may take; stops at the first call
// that answers true.
template <typename Each>
bool each_rectangle(const CandidateGrid& grid, Each each) {
  for (int top = 0; top < kSize; ++top) {
    for (int bottom = top + 1; bottom < kSize; ++bottom) {
      for (int left = 0; left < kSize; ++left) {
        for (int right = left + 1; right < kSize; ++right) {
          // Two boxes: the rows share a band or the columns a stack, not both.
          const bool one_band = box_start(top) == box_start(bottom);
          const bool one_stack = box_start(left) == box_start(right);
          if (one_band != one_stack && each_pair(grid,
                                                 {cell_at(top, left), cell_at(top, right),
                                                  cell_at(bottom, left), cell_at(bottom, right)},
                                                 each)) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace

bool find_unique_rectangle(const CandidateGrid& grid, Step& step) {
  return each_rectangle(grid, [&](const Rectangle& rectangle, Digits pair) {
    return RectangleSearch(grid, rectangle, pair, step).take();
  });
}

bool find_hidden_rectangle(const CandidateGrid& grid, Step& step) {
  return each_rectangle(grid, [&](const Rectangle& rectangle, Digits pair) {
    return take_hidden(grid, rectangle, pair, step);
  });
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

std::string why_unique_rectangle(const Step& step, const CandidateGrid& before) {
  const auto& rectangle = std::get<RectanglePattern>(step.pattern);
  const auto& corners = rectangle.corners;
  std::vector<int> in_order(corners.begin(), corners.end());
  std::sort(in_order.begin(), in_order.end());
  const std::string pair = digits_named(rectangle.pair);
  const std::string swap = "the rectangle " + cells_named(in_order) + " could swap " + pair +
                           " and the puzzle would have two completions";
  const std::vector<int> floor_cells(corners.begin(), corners.begin() + rectangle.floor);
  const std::vector<int> roof_cells(corners.begin() + rectangle.floor, corners.end());
  const std::string floor =
      cells_named(floor_cells) + (floor_cells.size() == 1 ? " holds only " : " hold only ") + pair;
  const std::string roof = cells_named(roof_cells);
  const std::string extra = digits_named(rectangle.extra);
  const std::string kept = std::to_string(rectangle.kept);
  const std::string other = digits_named(rectangle.pair & ~digit_set(rectangle.kept));
  switch (rectangle.type) {
    case 1:
      return floor + ": were " + cell_name(corners[3]) + " " + digits_named(rectangle.pair, "or") +
             " too, " + swap + ", so it is neither";
    case 2:
      return floor + ", and " + roof + " only those and " + extra + ": were neither " + extra +
             ", " + swap + "; so one is " + extra + ", and a cell that sees both cannot be " +
             extra;
    case 3: {
      const Digits roof_extras =
          (before.candidates(roof_cells[0]) | before.candidates(roof_cells[1])) & ~rectangle.pair;
      const std::string extras_or = digits_named(roof_extras, "or");
      return floor + ", and " + roof + " hold " + digits_named(roof_extras) +
             " besides: were neither " + extras_or + ", " + swap + ". So one of them is " +
             extras_or + ", and the two stand as one cell: with " + cells_named(rectangle.subset) +
             " they hold only " + extra + " in " + unit_name(rectangle.unit) +
             ", as many digits as cells, and no other cell of " + unit_name(rectangle.unit) +
             " can be " + digits_named(rectangle.extra, "or");
    }
    case 4:
      return floor + ", and in " + unit_name(rectangle.unit) + " the " + kept + " goes only in " +
             roof + ": were either " + other + ", " + swap + ", so neither is " + other;
    case 5:
      return floor + ", and " + roof + " only those and " + extra + ": were none of them " + extra +
             ", " + swap + "; so one is " + extra +
             ", and a cell that sees all of them cannot be " + extra;
    default:
      break;
  }
  // Type 6.
  const bool rows = rectangle.unit < kColumnUnits;
  return floor + ", and in both their " + (rows ? "rows" : "columns") + " the " + kept +
         " goes only in the corners: were " + cell_name(roof_cells[0]) + " or " +
         cell_name(roof_cells[1]) + " " + kept + ", the corners would hold " + kept + " and " +
         other + " by turns, and " + swap + "; so neither is " + kept;
}

std::string why_hidden_rectangle(const Step& step, const CandidateGrid& /*before*/) {
  const auto& rectangle = std::get<RectanglePattern>(step.pattern);
  const auto& corners = rectangle.corners;
  std::vector<int> in_order(corners.begin(), corners.end());
  std::sort(in_order.begin(), in_order.end());
  const std::string target = cell_name(corners[3]);
  const std::string kept = std::to_string(rectangle.kept);
  const std::string other = digits_named(rectangle.pair & ~digit_set(rectangle.kept));
  return cell_name(corners[0]) + " holds only " + digits_named(rectangle.pair) +
         ", and in the row and the column of " + target + " the " + kept +
         " goes only in the corners: were " + target + " " + other + ", " +
         cells_named({corners[1], corners[2]}) + " would be " + kept + ", " +
         cell_name(corners[0]) + " " + other + ", and the rectangle " + cells_named(in_order) +
         " could swap " + digits_named(rectangle.pair) +
         " and the puzzle would have two completions; so " + target + " is not " + other;
}

std::string where_unique_rectangle(const Step& step, const CandidateGrid& /*before*/) {
  const auto& corners = std::get<RectanglePattern>(step.pattern).corners;
  return cells_named(std::vector<int>(corners.begin(), corners.end()));
}

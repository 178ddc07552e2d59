// The solving techniques, easiest first, and the table that the rater walks.
#include "techniques.h"

#include <array>

namespace {

// --- Singles -------------------------------------------------------------------

// A cell with one candidate left takes it.
bool find_naked_single(const CandidateGrid& grid, Step& step) {
  for (int cell = 0; cell < kCells; ++cell) {
    const Digits candidates = grid.candidates(cell);
    if (digit_count(candidates) != 1) continue;
    step.start(Technique::kNakedSingle, candidates);
    step.add_to_pattern(cell);
    step.place(cell, lowest_digit(candidates));
    return true;
  }
  return false;
}

// A digit with one cell left in a unit goes there.
bool find_hidden_single(const CandidateGrid& grid, Step& step) {
  for (int unit = 0; unit < kUnits; ++unit) {
    for (int digit = 1; digit <= kSize; ++digit) {
      const Places places = grid.places(unit, digit);
      if (digit_count(places) != 1) continue;
      const int cell = kUnitCells[unit][first_place(places)];
      step.start(Technique::kHiddenSingle, digit_set(digit));
      step.add_to_pattern(cell);
      step.place(cell, digit);
      return true;
    }
  }
  return false;
}

// --- Locked candidates -----------------------------------------------------------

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

bool in_unit(int cell, int unit) {
  const CellUnits& units = kUnitsOf[cell];
  return units.row == unit || units.column == unit || units.box == unit;
}

// `digit`, locked in `home` where it crosses `other`, leaves the rest of
// `other`.
void take_locked_digit(const CandidateGrid& grid, Technique technique, int home, int other,
                       int digit, Step& step) {
  const Digits bit = digit_set(digit);
  step.start(technique, bit);
  for (const int cell : kUnitCells[home]) {
    if (in_unit(cell, other) && (grid.candidates(cell) & bit) != 0) step.add_to_pattern(cell);
  }
  for (const int cell : kUnitCells[other]) {
    if (!in_unit(cell, home)) step.remove(cell, grid.candidates(cell) & bit);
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

// --- Locked sets: subsets and fish --------------------------------------------------

// Nine items, each a set of nine places: the cells of a unit over their
// candidates (naked subsets), the digits over the cells of a unit that may
// take them (hidden subsets), or the rows over the columns that may take one
// digit (fish).
using Items = std::array<Places, kSize>;

// `size` items whose places together number `size`: each of those places
// must go to one of them, so no other item may have it.
struct LockedSet {
  std::uint16_t items;  // bit i for item i
  Places places;        // the places they share out among them
};

// Extends `chosen` by `left` more of the items in `open`, the items after
// the last chosen one that may still be chosen.
bool extend_locked_set(const Items& items, std::uint16_t open, int left, int size,
                       std::uint16_t others, LockedSet chosen, LockedSet& found) {
  if (left == 0) {
    for (std::uint16_t rest = others & ~chosen.items; rest != 0; rest &= rest - 1) {
      if ((items[first_place(rest)] & chosen.places) != 0) {
        found = chosen;
        return true;
      }
    }
    return false;
  }
  for (std::uint16_t rest = open; digit_count(rest) >= left; rest &= rest - 1) {
    const int item = first_place(rest);
    const Places places = chosen.places | items[item];
    if (digit_count(places) > size) continue;
    const LockedSet larger{static_cast<std::uint16_t>(chosen.items | (1U << item)), places};
    if (extend_locked_set(items, rest & (rest - 1), left - 1, size, others, larger, found)) {
      return true;
    }
  }
  return false;
}

// A locked set of `size` items that takes a place from some other item.
// Items with one place are singles, which come earlier.
bool find_locked_set(const Items& items, int size, LockedSet& found) {
  std::uint16_t usable = 0;
  std::uint16_t live = 0;  // the items with places at all
  for (int item = 0; item < kSize; ++item) {
    const int places = digit_count(items[item]);
    if (places > 0) live |= 1U << item;
    if (places >= 2 && places <= size) usable |= 1U << item;
  }
  // Nothing to take when no item is left outside the set.
  if (digit_count(usable) < size || digit_count(live) <= size) return false;
  return extend_locked_set(items, usable, size, size, live, {0, 0}, found);
}

// `size` cells of a unit with `size` candidates among them take those
// digits, which leave the unit's other cells.
bool find_naked_subset(const CandidateGrid& grid, Technique technique, int size, Step& step) {
  for (int unit = 0; unit < kUnits; ++unit) {
    Items cells{};
    for (int i = 0; i < kSize; ++i) cells[i] = grid.candidates(kUnitCells[unit][i]);
    LockedSet set{};
    if (!find_locked_set(cells, size, set)) continue;
    step.start(technique, set.places);
    for (int i = 0; i < kSize; ++i) {
      const int cell = kUnitCells[unit][i];
      if (((set.items >> i) & 1U) != 0) {
        step.add_to_pattern(cell);
      } else {
        step.remove(cell, grid.candidates(cell) & set.places);
      }
    }
    return true;
  }
  return false;
}

// `size` digits that a unit holds only in `size` cells fill those cells,
// which lose their other candidates.
bool find_hidden_subset(const CandidateGrid& grid, Technique technique, int size, Step& step) {
  for (int unit = 0; unit < kUnits; ++unit) {
    Items digits{};  // item d - 1: where the unit may take digit d
    for (int digit = 1; digit <= kSize; ++digit) digits[digit - 1] = grid.places(unit, digit);
    LockedSet set{};
    if (!find_locked_set(digits, size, set)) continue;
    const auto locked = static_cast<Digits>(set.items << 1);
    step.start(technique, locked);
    for (int i = 0; i < kSize; ++i) {
      if (((set.places >> i) & 1U) == 0) continue;
      const int cell = kUnitCells[unit][i];
      step.add_to_pattern(cell);
      step.remove(cell, grid.candidates(cell) & ~locked);
    }
    return true;
  }
  return false;
}

bool find_naked_pair(const CandidateGrid& grid, Step& step) {
  return find_naked_subset(grid, Technique::kNakedPair, 2, step);
}
bool find_hidden_pair(const CandidateGrid& grid, Step& step) {
  return find_hidden_subset(grid, Technique::kHiddenPair, 2, step);
}
bool find_naked_triple(const CandidateGrid& grid, Step& step) {
  return find_naked_subset(grid, Technique::kNakedTriple, 3, step);
}
bool find_hidden_triple(const CandidateGrid& grid, Step& step) {
  return find_hidden_subset(grid, Technique::kHiddenTriple, 3, step);
}
bool find_naked_quad(const CandidateGrid& grid, Step& step) {
  return find_naked_subset(grid, Technique::kNakedQuad, 4, step);
}
bool find_hidden_quad(const CandidateGrid& grid, Step& step) {
  return find_hidden_subset(grid, Technique::kHiddenQuad, 4, step);
}

// `size` rows that hold a digit only in `size` columns among them: the
// digit's places in those columns are all in those rows, so it leaves the
// columns' other cells. The same with rows and columns swapped.
bool find_fish_of(const CandidateGrid& grid, Technique technique, int size, int digit, bool by_rows,
                  Step& step) {
  Items bases{};  // each base line: the cover lines where it may take the digit
  for (int line = 0; line < kSize; ++line) {
    bases[line] = grid.places((by_rows ? kRowUnits : kColumnUnits) + line, digit);
  }
  LockedSet set{};
  if (!find_locked_set(bases, size, set)) return false;
  const Digits bit = digit_set(digit);
  step.start(technique, bit);
  for (int cell = 0; cell < kCells; ++cell) {
    const int base = by_rows ? row_of_cell(cell) : column_of_cell(cell);
    const int cover = by_rows ? column_of_cell(cell) : row_of_cell(cell);
    if ((grid.candidates(cell) & bit) == 0 || ((set.places >> cover) & 1U) == 0) continue;
    if (((set.items >> base) & 1U) != 0) {
      step.add_to_pattern(cell);
    } else {
      step.remove(cell, bit);
    }
  }
  return true;
}

bool find_fish(const CandidateGrid& grid, Technique technique, int size, Step& step) {
  for (int digit = 1; digit <= kSize; ++digit) {
    for (const bool by_rows : {true, false}) {
      if (find_fish_of(grid, technique, size, digit, by_rows, step)) return true;
    }
  }
  return false;
}

bool find_x_wing(const CandidateGrid& grid, Step& step) {
  return find_fish(grid, Technique::kXWing, 2, step);
}
bool find_swordfish(const CandidateGrid& grid, Step& step) {
  return find_fish(grid, Technique::kSwordfish, 3, step);
}
bool find_jellyfish(const CandidateGrid& grid, Step& step) {
  return find_fish(grid, Technique::kJellyfish, 4, step);
}

// --- Wings ---------------------------------------------------------------------------

// A wing's step: `z` leaves the cells that see both pincers, and for an
// xyz-wing the pivot as well. `wing` is the pivot and its two pincers. False
// when no such cell has z.
bool take_from_common_peers(const CandidateGrid& grid, Technique technique, Digits pattern_digits,
                            const std::array<int, 3>& wing, Digits z, Step& step) {
  const auto [pivot, pincer, other] = wing;
  step.start(technique, pattern_digits);
  for (const int cell : wing) step.add_to_pattern(cell);
  // An xy-wing's pivot has no z, so its pincers' common peers will do; an
  // xyz-wing's has, so only the cells that see it too.
  const int seen_first = technique == Technique::kXYZWing ? pivot : pincer;
  for (const int cell : kPeersOf[seen_first]) {
    if (cell != pincer && cell != other && share_a_unit(cell, pincer) &&
        share_a_unit(cell, other)) {
      step.remove(cell, grid.candidates(cell) & z);
    }
  }
  return step.makes_progress();
}

// A pivot with candidates x and y, a peer of it (a pincer) with x and z, and
// another with y and z: whichever digit the pivot takes, one pincer is z,
// so z leaves every cell that sees both pincers.
bool find_xy_wing_at(const CandidateGrid& grid, int pivot, Step& step) {
  const Digits xy = grid.candidates(pivot);
  for (const int pincer : kPeersOf[pivot]) {
    const Digits xz = grid.candidates(pincer);
    if (digit_count(xz) != 2 || digit_count(xz & xy) != 1) continue;
    const Digits z = xz & ~xy;
    const Digits yz = (xy & ~xz) | z;
    for (const int other : kPeersOf[pivot]) {
      if (grid.candidates(other) == yz && take_from_common_peers(grid, Technique::kXYWing, xy | z,
                                                                 {pivot, pincer, other}, z, step)) {
        return true;
      }
    }
  }
  return false;
}

bool find_xy_wing(const CandidateGrid& grid, Step& step) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    if (digit_count(grid.candidates(pivot)) == 2 && find_xy_wing_at(grid, pivot, step)) return true;
  }
  return false;
}

// A pivot with candidates x, y and z, a peer of it with x and z, and another
// with y and z: one of the three is z, so z leaves every cell that sees all
// three.
bool find_xyz_wing_at(const CandidateGrid& grid, int pivot, Step& step) {
  const Digits xyz = grid.candidates(pivot);
  const auto& peers = kPeersOf[pivot];
  const auto is_pincer = [&](int cell) {
    const Digits digits = grid.candidates(cell);
    return digit_count(digits) == 2 && (digits & ~xyz) == 0;
  };
  for (int first = 0; first < kPeers; ++first) {
    if (!is_pincer(peers[first])) continue;
    for (int second = first + 1; second < kPeers; ++second) {
      const Digits xz = grid.candidates(peers[first]);
      const Digits yz = grid.candidates(peers[second]);
      if (is_pincer(peers[second]) && yz != xz &&
          take_from_common_peers(grid, Technique::kXYZWing, xyz,
                                 {pivot, peers[first], peers[second]}, xz & yz, step)) {
        return true;
      }
    }
  }
  return false;
}

bool find_xyz_wing(const CandidateGrid& grid, Step& step) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    if (digit_count(grid.candidates(pivot)) == 3 && find_xyz_wing_at(grid, pivot, step)) {
      return true;
    }
  }
  return false;
}

// --- The table -----------------------------------------------------------------

// In the order of Technique, easiest first.
constexpr std::array<StepFinder, kTechniques> kFinders = {
    find_naked_single, find_hidden_single, find_pointing,      find_claiming,   find_naked_pair,
    find_hidden_pair,  find_naked_triple,  find_hidden_triple, find_naked_quad, find_hidden_quad,
    find_x_wing,       find_swordfish,     find_jellyfish,     find_xy_wing,    find_xyz_wing,
};

}  // namespace

StepFinder finder_of(Technique technique) { return kFinders[static_cast<int>(technique)]; }

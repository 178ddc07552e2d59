// The solving techniques, easiest first, and the table that the rater walks.
#include "techniques.h"

#include <array>

namespace {

constexpr int kTechniques = static_cast<int>(Technique::kXYZWing) + 1;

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
      const int cell = kUnitCells[unit][__builtin_ctz(places)];
      step.start(Technique::kHiddenSingle, digit_set(digit));
      step.add_to_pattern(cell);
      step.place(cell, digit);
      return true;
    }
  }
  return false;
}

// --- Locked candidates -----------------------------------------------------------

// Where a box and a row or column cross: the candidates of the three cells
// they share, and of the rest of each.
struct Crossing {
  int box;           // the box's unit
  int line;          // the row's or column's unit
  Digits shared;     // candidates of the cells in both
  Digits box_rest;   // candidates of the box's other cells
  Digits line_rest;  // candidates of the line's other cells
};

bool in_unit(int cell, int unit) {
  const CellUnits& units = kUnitsOf[cell];
  return units.row == unit || units.column == unit || units.box == unit;
}

// A digit that `home` holds only where it crosses another unit is locked
// there, and leaves the other unit's remaining cells: `home` is the box for
// pointing, the line for claiming.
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

// Calls `found(crossing)` for each box with each row and column through it,
// until it returns true.
template <typename Found>
bool any_crossing(const CandidateGrid& grid, Found found) {
  // The candidates of each row (and column) in each of the three boxes it
  // crosses, counted from the left (from the top).
  std::array<std::array<Digits, kBoxSize>, kBoxUnits> parts{};
  for (int cell = 0; cell < kCells; ++cell) {
    parts[row_unit(cell)][column_of_cell(cell) / kBoxSize] |= grid.candidates(cell);
    parts[column_unit(cell)][row_of_cell(cell) / kBoxSize] |= grid.candidates(cell);
  }
  for (int line = 0; line < kBoxUnits; ++line) {
    const bool is_row = line < kColumnUnits;
    const int index = line - (is_row ? kRowUnits : kColumnUnits);  // the row's or column's number
    const int first_parallel = line - index % kBoxSize;  // the first line through the same boxes
    for (int part = 0; part < kBoxSize; ++part) {
      Crossing crossing{};
      crossing.line = line;
      crossing.box =
          kBoxUnits + (is_row ? box_start(index) + part : part * kBoxSize + index / kBoxSize);
      crossing.shared = parts[line][part];
      for (int other = 0; other < kBoxSize; ++other) {
        if (other != part) crossing.line_rest |= parts[line][other];
        if (first_parallel + other != line)
          crossing.box_rest |= parts[first_parallel + other][part];
      }
      if (found(crossing)) return true;
    }
  }
  return false;
}

// A digit that a box holds only in one row (or column) is the box's there,
// and leaves the rest of that row.
bool find_pointing(const CandidateGrid& grid, Step& step) {
  return any_crossing(grid, [&](const Crossing& crossing) {
    const Digits locked = crossing.shared & ~crossing.box_rest & crossing.line_rest;
    if (locked == 0) return false;
    take_locked_digit(grid, Technique::kPointing, crossing.box, crossing.line, lowest_digit(locked),
                      step);
    return true;
  });
}

// A digit that a row (or column) holds only in one box is the row's there,
// and leaves the rest of that box.
bool find_claiming(const CandidateGrid& grid, Step& step) {
  return any_crossing(grid, [&](const Crossing& crossing) {
    const Digits locked = crossing.shared & ~crossing.line_rest & crossing.box_rest;
    if (locked == 0) return false;
    take_locked_digit(grid, Technique::kClaiming, crossing.line, crossing.box, lowest_digit(locked),
                      step);
    return true;
  });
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
      if ((items[__builtin_ctz(rest)] & chosen.places) != 0) {
        found = chosen;
        return true;
      }
    }
    return false;
  }
  for (std::uint16_t rest = open; digit_count(rest) >= left; rest &= rest - 1) {
    const int item = __builtin_ctz(rest);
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
bool find_fish(const CandidateGrid& grid, Technique technique, int size, Step& step) {
  for (int digit = 1; digit <= kSize; ++digit) {
    const Digits bit = digit_set(digit);
    for (const bool by_rows : {true, false}) {
      const auto base_of = [by_rows](int cell) {
        return by_rows ? row_of_cell(cell) : column_of_cell(cell);
      };
      const auto cover_of = [by_rows](int cell) {
        return by_rows ? column_of_cell(cell) : row_of_cell(cell);
      };
      Items bases{};  // each base line: the cover lines where it may take the digit
      for (int line = 0; line < kSize; ++line) {
        bases[line] = grid.places((by_rows ? kRowUnits : kColumnUnits) + line, digit);
      }
      LockedSet set{};
      if (!find_locked_set(bases, size, set)) continue;
      step.start(technique, bit);
      for (int cell = 0; cell < kCells; ++cell) {
        if ((grid.candidates(cell) & bit) == 0 || ((set.places >> cover_of(cell)) & 1U) == 0) {
          continue;
        }
        if (((set.items >> base_of(cell)) & 1U) != 0) {
          step.add_to_pattern(cell);
        } else {
          step.remove(cell, bit);
        }
      }
      return true;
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

// Whether `cell` is a peer of both pincers (and so no pincer itself).
bool sees_both(int cell, int pincer, int other_pincer) {
  return cell != pincer && cell != other_pincer && share_a_unit(cell, pincer) &&
         share_a_unit(cell, other_pincer);
}

// A pivot with candidates x and y, a peer of it (a pincer) with x and z, and
// another with y and z: whichever digit the pivot takes, one pincer is z,
// so z leaves every cell that sees both pincers.
bool find_xy_wing(const CandidateGrid& grid, Step& step) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    const Digits xy = grid.candidates(pivot);
    if (digit_count(xy) != 2) continue;
    for (const int pincer : kPeersOf[pivot]) {
      const Digits xz = grid.candidates(pincer);
      if (digit_count(xz) != 2 || digit_count(xz & xy) != 1) continue;
      const Digits z = xz & ~xy;
      const Digits yz = (xy & ~xz) | z;
      for (const int other : kPeersOf[pivot]) {
        if (grid.candidates(other) != yz) continue;
        step.start(Technique::kXYWing, xy | z);
        for (const int cell : {pivot, pincer, other}) step.add_to_pattern(cell);
        for (const int cell : kPeersOf[pincer]) {
          if (sees_both(cell, pincer, other)) step.remove(cell, grid.candidates(cell) & z);
        }
        if (step.makes_progress()) return true;
      }
    }
  }
  return false;
}

// A pivot with candidates x, y and z, a peer of it with x and z, and another
// with y and z: one of the three is z, so z leaves every cell that sees all
// three.
bool find_xyz_wing(const CandidateGrid& grid, Step& step) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    const Digits xyz = grid.candidates(pivot);
    if (digit_count(xyz) != 3) continue;
    const auto& peers = kPeersOf[pivot];
    const auto is_pincer = [&](int cell) {
      const Digits digits = grid.candidates(cell);
      return digit_count(digits) == 2 && (digits & ~xyz) == 0;
    };
    for (int first = 0; first < kPeers; ++first) {
      const int pincer = peers[first];
      if (!is_pincer(pincer)) continue;
      for (int second = first + 1; second < kPeers; ++second) {
        const int other = peers[second];
        if (!is_pincer(other) || grid.candidates(other) == grid.candidates(pincer)) continue;
        const Digits z = grid.candidates(pincer) & grid.candidates(other);
        step.start(Technique::kXYZWing, xyz);
        for (const int cell : {pivot, pincer, other}) step.add_to_pattern(cell);
        for (const int cell : peers) {
          if (sees_both(cell, pincer, other)) step.remove(cell, grid.candidates(cell) & z);
        }
        if (step.makes_progress()) return true;
      }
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

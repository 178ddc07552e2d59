// ALS-XZ over the grid's almost locked sets.
#include "logic/almost_locked_sets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "logic/naming.h"

namespace {

// kMostSetCells (patterns.h) is the largest set looked for. What it gives
// up: larger sets, rare in steps a player takes, whose pairs would cost the
// rater far more time than they find.

// Room for the sets a grid usually holds, so that the list seldom moves.
constexpr std::size_t kMostSets = 512;

// A set as the search keeps it: with each digit's places, and the cells that
// see them all.
struct SearchedSet {
  AlmostLockedSet set;
  CellSet cell_set;
  std::array<CellSet, kSize> places;  // by digit - 1: the set's cells that may take it
  std::array<CellSet, kSize> seen;    // by digit - 1: the cells that see all those
};

// The set of the cells of `unit` chosen by `chosen` (bit i for the unit's
// cell i), when it holds one digit more than cells.
bool make_set(const CandidateGrid& grid, int unit, unsigned chosen, SearchedSet& set) {
  set.set = {};
  set.cell_set.reset();
  for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
    const int cell = kUnitCells[unit][lowest_bit(rest)];
    set.set.cells.add(cell);
    set.cell_set.set(cell);
    set.set.digits |= grid.candidates(cell);
  }
  if (digit_count(set.set.digits) != set.set.cells.size + 1) return false;
  for (Digits rest = set.set.digits; rest != 0; rest = without_lowest(rest)) {
    const int digit = lowest_digit(rest);
    CellSet& places = set.places[digit - 1];
    CellSet& seen = set.seen[digit - 1];
    places.reset();
    seen.set();
    for (const int cell : set.set.cells) {
      if ((grid.candidates(cell) & digit_set(digit)) == 0) continue;
      places.set(cell);
      seen &= peer_sets()[cell];
    }
  }
  return true;
}

// Whether the unit's cells chosen by `chosen` lie in a unit that comes before
// it, and so were met there: a set in one row is met in the row, a set in one
// column in the column.
bool met_before(int unit, unsigned chosen) {
  const int first = kUnitCells[unit][lowest_bit(chosen)];
  bool same_row = true;
  bool same_column = true;
  for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
    const int cell = kUnitCells[unit][lowest_bit(rest)];
    same_row = same_row && row_of_cell(cell) == row_of_cell(first);
    same_column = same_column && column_of_cell(cell) == column_of_cell(first);
  }
  if (unit >= kBoxUnits) return same_row || same_column;
  return unit >= kColumnUnits && same_row;
}

// Adds to `sets` every set of `unit`'s cells that grows `chosen` (holding
// `digits`) by cells at `next` and after, with one digit more than cells.
// A set never loses digits as it grows, so one with more digits than the
// largest set may hold leads nowhere.
void grow_sets(const CandidateGrid& grid, int unit, unsigned chosen, Digits digits, int next,
               std::vector<SearchedSet>& sets) {
  for (int place = next; place < kSize; ++place) {
    const Digits candidates = grid.candidates(kUnitCells[unit][place]);
    const Digits more = digits | candidates;
    if (candidates == 0 || digit_count(more) > kMostSetCells + 1) continue;
    const unsigned larger = chosen | 1U << place;
    const int size = small_count(larger);
    SearchedSet set{};
    if (digit_count(more) == size + 1 && !met_before(unit, larger) &&
        make_set(grid, unit, larger, set)) {
      sets.push_back(set);
    }
    if (size < kMostSetCells) grow_sets(grid, unit, larger, more, place + 1, sets);
  }
}

// Every set of one to kMostSetCells empty cells of a unit with one digit more
// than cells, in unit order.
std::vector<SearchedSet> almost_locked_sets(const CandidateGrid& grid) {
  std::vector<SearchedSet> sets;
  sets.reserve(kMostSets);
  for (int unit = 0; unit < kUnits; ++unit) grow_sets(grid, unit, 0, 0, 0, sets);
  return sets;
}

// Two sets joined by x, taking z from the cells that see every z of both.
bool take_z(const CandidateGrid& grid, const std::array<CellSet, kSize>& digit_cells,
            const SearchedSet& one, const SearchedSet& other, Step& step) {
  const Digits common = one.set.digits & other.set.digits;
  const CellSet both = one.cell_set | other.cell_set;
  for (Digits xs = common; xs != 0; xs = without_lowest(xs)) {
    const int x = lowest_digit(xs);
    // Every x of one set sees every x of the other: x is in one set at most.
    if ((one.places[x - 1] & ~other.seen[x - 1]).any()) continue;
    step.start(Technique::kAlsXz);
    for (Digits zs = common & ~digit_set(x); zs != 0; zs = without_lowest(zs)) {
      const int z = lowest_digit(zs);
      const CellSet hit = one.seen[z - 1] & other.seen[z - 1] & digit_cells[z - 1] & ~both;
      remove_from_cells(grid, hit, digit_set(z), step);
    }
    if (!step.makes_progress()) continue;
    step.cells = both;
    step.pattern = AlsPattern{{one.set, other.set}, x, step.removed_digits()};
    return true;
  }
  return false;
}

}  // namespace

// The two sets with the fewest cells in all, of those that take something;
// of pairs alike, the first in unit order.
bool find_als_xz(const CandidateGrid& grid, Step& step) {
  std::vector<SearchedSet> sets = almost_locked_sets(grid);
  std::stable_sort(sets.begin(), sets.end(), [](const SearchedSet& one, const SearchedSet& other) {
    return one.set.cells.size < other.set.cells.size;
  });
  const std::array<CellSet, kSize> digit_cells = cells_by_digit(grid);
  int fewest = 2 * kMostSetCells + 1;  // cells of the best pair so far, or more than any
  Step found;
  for (std::size_t a = 0; a < sets.size() && 2 * sets[a].set.cells.size < fewest; ++a) {
    for (std::size_t b = a + 1;
         b < sets.size() && sets[a].set.cells.size + sets[b].set.cells.size < fewest; ++b) {
      const SearchedSet& one = sets[a];
      const SearchedSet& other = sets[b];
      if (digit_count(one.set.digits & other.set.digits) < 2 ||
          (one.cell_set & other.cell_set).any()) {
        continue;
      }
      if (take_z(grid, digit_cells, one, other, found)) {
        fewest = one.set.cells.size + other.set.cells.size;
        step = found;
      }
    }
  }
  return fewest <= 2 * kMostSetCells;
}

// --- Words ----------------------------------------------------------------------

std::string why_als_xz(const Step& step, const CandidateGrid& /*before*/) {
  const auto& found = std::get<AlsPattern>(step.pattern);
  const std::string x = std::to_string(found.x);
  std::array<std::string, 2> sets;
  for (int part = 0; part < 2; ++part) {
    const AlmostLockedSet& set = found.sets[part];
    sets[part] = cells_named(set.cells) + (set.cells.size == 1 ? " holds" : " hold") + " only " +
                 digits_named(set.digits);
  }
  // Each removed digit for itself: "3 is then in one set or the other, ...".
  std::string each_z;
  for (Digits rest = found.z; rest != 0; rest = without_lowest(rest)) {
    const std::string z = std::to_string(lowest_digit(rest));
    each_z += each_z.empty() ? "; " : "; and ";
    each_z += z;
    each_z += " is then in one set or the other, so a cell that sees every ";
    each_z += z;
    each_z += " of both cannot be ";
    each_z += z;
  }
  return sets[0] + ", and " + sets[1] + ": each set has one digit more than cells, and every " + x +
         " of one sees every " + x + " of the other, so one set has no " + x +
         " and is locked without it" + each_z;
}

std::string where_als_xz(const Step& step, const CandidateGrid& /*before*/) {
  const auto& found = std::get<AlsPattern>(step.pattern);
  std::vector<int> cells;
  for (const AlmostLockedSet& set : found.sets)
    cells.insert(cells.end(), set.cells.begin(), set.cells.end());
  return cells_named(cells);
}

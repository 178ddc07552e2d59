// The search that naked and hidden subsets and the fish share: n items that
// among them cover exactly n places.
#ifndef SUDOKU_LOGIC_LOCKED_SETS_H
#define SUDOKU_LOGIC_LOCKED_SETS_H

#include <array>
#include <cstdint>

#include "logic/candidate_grid.h"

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

// A locked set of `size` items that takes a place from some other item.
// Items with one place are singles, which come earlier.
bool find_locked_set(const Items& items, int size, LockedSet& found);

#endif  // SUDOKU_LOGIC_LOCKED_SETS_H

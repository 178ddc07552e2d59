// The search for n items that cover exactly n places.
#include "logic/locked_sets.h"

namespace {

// Extends `chosen` by `left` more of the items in `open`, the items after
// the last chosen one that may still be chosen.
bool extend_locked_set(const Items& items, std::uint16_t open, int left, int size,
                       std::uint16_t others, LockedSet chosen, LockedSet& found) {
  if (left == 0) {
    for (std::uint16_t rest = others & ~chosen.items; rest != 0; rest = without_lowest(rest)) {
      if ((items[first_place(rest)] & chosen.places) != 0) {
        found = chosen;
        return true;
      }
    }
    return false;
  }
  for (std::uint16_t rest = open; small_count(rest) >= left; rest = without_lowest(rest)) {
    const int item = first_place(rest);
    const Places places = chosen.places | items[item];
    if (small_count(places) > size) continue;
    const LockedSet larger{static_cast<std::uint16_t>(chosen.items | (1U << item)), places};
    if (extend_locked_set(items, without_lowest(rest), left - 1, size, others, larger, found)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A locked set of `size` items that takes a place from some other item.
// Items with one place are singles, which come earlier.
bool find_locked_set(const Items& items, int size, LockedSet& found) {
  std::uint16_t usable = 0;
  std::uint16_t live = 0;  // the items with places at all
  for (int item = 0; item < kSize; ++item) {
    const int places = small_count(items[item]);
    if (places > 0) live |= 1U << item;
    if (places >= 2 && places <= size) usable |= 1U << item;
  }
  // Nothing to take when no item is left outside the set.
  if (small_count(usable) < size || small_count(live) <= size) return false;
  return extend_locked_set(items, usable, size, size, live, {0, 0}, found);
}

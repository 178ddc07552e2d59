// The look-ahead's count of a branch's completions, watched as the
// harness asks.
#include "solver/look_ahead.h"

#include <cstdint>

#include "grid/completions.h"
#include "solver/search_watch.h"

int LookAhead::count_from(int depth) {
  OpenCells open;
  open.units = units_;
  for (int d = depth; d < count_; ++d)
    open.cells[open.count++] = static_cast<std::uint8_t>(cells_[d]);
  open.filling = filling_;
  open.each_guess = count_search_step;
  Grid completion{};
  const int found = count_completions(open, 2, &completion);
  for (int d = depth; found > 0 && d < count_; ++d) witness_[d] = digit_set(completion[cells_[d]]);
  return found;
}

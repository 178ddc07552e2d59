// The look-ahead's count of a branch's completions, and the watch that a
// harness may set on it.
#include "solver/look_ahead.h"

#include <cstdint>

#include "grid/completions.h"
#include "solver/search_watch.h"

namespace {

void (*search_watch)() = nullptr;
long steps_to_watch = kStepsPerWatch;

// Counts a step of the look-ahead, and calls the watch when its turn comes.
// The search can run long without printing only while it looks ahead: it
// fills at most kPatience cells between completions otherwise.
void step() {
  if (--steps_to_watch > 0) return;
  steps_to_watch = kStepsPerWatch;
  if (search_watch != nullptr) search_watch();
}

}  // namespace

void watch_search(void (*watch)()) { search_watch = watch; }

int LookAhead::count_from(int depth) {
  OpenCells open;
  open.units = units_;
  for (int d = depth; d < count_; ++d)
    open.cells[open.count++] = static_cast<std::uint8_t>(cells_[d]);
  open.filling = filling_;
  open.each_guess = step;
  Grid completion{};
  const int found = count_completions(open, 2, &completion);
  for (int d = depth; found > 0 && d < count_; ++d) witness_[d] = digit_set(completion[cells_[d]]);
  return found;
}

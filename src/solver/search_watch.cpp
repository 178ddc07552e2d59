// The watch that a harness may set on the solver's searches.
#include "solver/search_watch.h"

namespace {

void (*search_watch)() = nullptr;
long steps_to_watch = kStepsPerWatch;

}  // namespace

void watch_search(void (*watch)()) { search_watch = watch; }

// The search can run long without printing only while it looks ahead or
// counts: the walk fills at most a patience of cells between completions
// otherwise.
void count_search_step() {
  if (--steps_to_watch > 0) return;
  steps_to_watch = kStepsPerWatch;
  if (search_watch != nullptr) search_watch();
}

// Counting a puzzle's completions, up to a limit: the uniqueness check of
// the puzzles that the companion command makes and rates.
#ifndef SUDOKU_COMPLETIONS_H
#define SUDOKU_COMPLETIONS_H

#include "units.h"

// How many completions `puzzle` has, counting no further than `limit`. When
// there is one and `first` is given, it receives the first completion found
// (not always the smallest). A puzzle that repeats a digit in a unit has
// none.
int count_completions(const Grid& puzzle, int limit, Grid* first = nullptr);

#endif  // SUDOKU_COMPLETIONS_H

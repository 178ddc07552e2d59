// A hook for whoever runs the game on arbitrary boards, such as the fuzz
// harness: on a board with few givens and no completion the solver's
// look-ahead can go on for years, as the game allows, so such a harness
// bounds its time through this.
#ifndef SUDOKU_SOLVER_SEARCH_WATCH_H
#define SUDOKU_SOLVER_SEARCH_WATCH_H

// Sets a function that the solver calls every kStepsPerWatch steps of its
// searches for completions (the look-ahead's and the engine's guesses), or
// none (nullptr, as the game runs). The function may throw to end the
// search.
constexpr long kStepsPerWatch = 4096;
void watch_search(void (*watch)());

// Counts one step of a search, and calls the watch when its turn comes.
void count_search_step();

#endif  // SUDOKU_SOLVER_SEARCH_WATCH_H

// The player's board judged against the puzzle.
#ifndef SUDOKU_GAME_PLAY_H
#define SUDOKU_GAME_PLAY_H

#include "board/sudoku.h"

// Whether `board` completes `sudoku`: it keeps the givens, and every empty
// cell of the puzzle holds a digit that stands nowhere else in its row,
// column, or box. These are exactly the boards that the solver prints.
bool is_completion(const Board& board);

// Says whether the player's board `temp` is a completion of the puzzle.
void give_verdict();

#endif  // SUDOKU_GAME_PLAY_H

// One game, from the start banner to the verdict.
#ifndef SUDOKU_GAME_GAME_H
#define SUDOKU_GAME_GAME_H

constexpr int kExitPlayed = 0;         // the game ran to its end, or input ended
constexpr int kExitBadPuzzleFile = 1;  // a stored puzzle file holds no puzzle
constexpr int kExitCannotWrite = 1;    // standard output could not be written

// Plays one game from the start banner to the verdict and returns the exit
// status. A write to standard output that fails ends the game at once: it
// says so on standard error, the one place left, and returns
// kExitCannotWrite.
int play_game();

#endif  // SUDOKU_GAME_GAME_H

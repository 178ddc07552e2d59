// The game's one reader of standard input.
#ifndef SUDOKU_GAME_CONSOLE_H
#define SUDOKU_GAME_CONSOLE_H

#include <optional>

// Reads the next whitespace-separated word of standard input that is a whole
// decimal int, skipping every other word. Flushes standard output first, so
// that the question is on the screen before the game waits. Gives nothing
// once standard input has ended.
std::optional<int> read_number();

// Whether a read has found standard input at its end.
bool input_ended();

#endif  // SUDOKU_GAME_CONSOLE_H

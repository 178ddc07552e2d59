// The full-screen game's view, over ncurses: draws a Session, reads keys
// and gives them to it, keeps the clock, and keeps the game after every
// change. The terminal is always given back as it was: on q, at the end of
// input, on SIGINT, SIGTERM or SIGHUP (the game is kept first), and even
// after a crash-worthy signal.
#ifndef SUDOKU_PLAY_SCREEN_H
#define SUDOKU_PLAY_SCREEN_H

#include <string>

#include "play/saved_game.h"
#include "play/session.h"

// Plays `session` in the whole terminal until the player quits, input ends
// or a signal asks the game to stop, keeping it in `store` after every
// change. `notice` is shown first (a kept game that could not be read, say).
// Returns what could not be kept, if anything went wrong with the disk.
std::string play_in_terminal(Session& session, const GameStore& store, const std::string& notice);

#endif  // SUDOKU_PLAY_SCREEN_H

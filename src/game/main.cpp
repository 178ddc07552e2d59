#include <iostream>

#include "game/game.h"

int main() {
  // The game reads and writes only through the C++ streams, and the solver
  // writes a great deal: they need no lockstep with C's stdio.
  std::ios::sync_with_stdio(false);
  return play_game();
}

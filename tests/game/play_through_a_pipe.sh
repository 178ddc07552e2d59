#!/usr/bin/env bash
# Plays a whole game as a person would through pipes: each answer is sent only
# once its question has been read from the game, so the game must have put
# every question out before it waits for the answer.
#
# usage: play_through_a_pipe.sh GAME PUZZLE_DIR
set -euo pipefail

game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$2"/sudoku?.txt "$scratch"/
cd "$scratch"

coproc GAME { "$game"; }
game_pid=$GAME_PID
# Own copies of the pipes: bash closes the coprocess's when the game ends.
exec {from_game}<&"${GAME[0]}" {to_game}>&"${GAME[1]}"

# Reads the game's lines until one is `line`; fails when the game falls
# silent for a few seconds first.
await() {
  local printed
  while IFS= read -r -t 5 printed <&"$from_game"; do
    [ "$printed" = "$1" ] && return 0
  done
  echo "the game never printed: $1"
  exit 1
}

answer() { printf '%s\n' "$1" >&"$to_game"; }

menu="Press 2 to get the solution of the sudoku"
await "PRESS 2 TO ASK PROGRAM TO GENERATE AN INCOMPLETE SUDOKU"
answer 2
await "press 3: DIFFICULT"
answer 1
await "$menu"
answer 1
await "Enter row number and column number at which you wish to make an entry"
answer "1 1"
await "Cannot alter the entry at 11"
await "$menu"
answer 1
await "Enter row number and column number at which you wish to make an entry"
answer "1 4"
await "Enter element to enter"
answer 8
await "$menu"
answer 2
await "SORRY!!! YOUR SOLUTION IS INCORRECT!!!!!!!!!!! "
status=0
wait "$game_pid" || status=$?
if [ "$status" != 0 ]; then
  echo "the game ended with status $status"
  exit 1
fi

#!/usr/bin/env bash
# Plays games with standard output on a full disk (/dev/full): a stored level
# played through, and the empty puzzle, whose completions never end. Each
# must end at once with status 1 and one line on standard error that says
# why, however much it had left to print.
#
# usage: output_to_full_disk.sh GAME PUZZLE_DIR EASY_GAME_INPUT
set -euo pipefail

game=$1
puzzle_dir=$(cd "$2" && pwd)
easy_input=$3
expected_error='sudoku: standard output could not be written: No space left on device'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$puzzle_dir"/sudoku?.txt "$scratch"/
cd "$scratch"

play() {
  local name=$1 input=$2 status=0
  timeout 10 "$game" < "$input" > /dev/full 2> errors || status=$?
  if [ "$status" != 1 ]; then
    echo "$name: exit status $status, expected 1"
    exit 1
  fi
  if [ "$(cat errors)" != "$expected_error" ] || [ "$(wc -l < errors)" != 1 ]; then
    echo "$name: standard error holds something else than the one line expected:"
    head -n 5 errors
    exit 1
  fi
}

play "a stored level" "$easy_input"
echo "2 4 2" > empty-puzzle
play "the empty puzzle" empty-puzzle
echo "both games ended with status 1 and said why"

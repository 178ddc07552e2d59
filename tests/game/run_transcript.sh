#!/usr/bin/env bash
# Plays one recorded game: runs the game in a scratch folder on the case's
# `input` and compares what it prints, byte for byte, with the case's
# `expected`, or, for a game that prints without end, with the start of it in
# `expected-start`. The exit status must be the one in the case's `status`,
# or 0, and nothing may be written to standard error: the game writes nothing
# there, while valgrind and the sanitizers write their reports there. Files in
# the case's `cwd/` are put into the scratch folder first, after the game's
# own puzzle files when PUZZLE_DIR is given (`-` for none).
#
# usage: run_transcript.sh CASE_DIR PUZZLE_DIR|- GAME [ARG...]
#   GAME [ARG...] is the command that starts the game, such as
#   `valgrind --error-exitcode=86 build/sudoku`.
set -euo pipefail

case_dir=$(cd "$1" && pwd)
puzzle_dir=$2
if [ "$puzzle_dir" != - ]; then puzzle_dir=$(cd "$puzzle_dir" && pwd); fi
shift 2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "$puzzle_dir" != - ]; then cp "$puzzle_dir"/sudoku?.txt "$scratch"/; fi
if [ -d "$case_dir/cwd" ]; then cp -R "$case_dir/cwd/." "$scratch"/; fi
cd "$scratch"

if [ -f "$case_dir/expected-start" ]; then
  expected=$case_dir/expected-start
  # Reading only the start closes the pipe, which ends the game.
  { timeout 120 "$@" < "$case_dir/input" 2> errors || true; } |
    head -c "$(wc -c < "$expected")" > printed
else
  expected=$case_dir/expected
  status=0
  timeout 120 "$@" < "$case_dir/input" > printed 2> errors || status=$?
  want_status=0
  if [ -f "$case_dir/status" ]; then want_status=$(< "$case_dir/status"); fi
  if [ "$status" != "$want_status" ]; then
    echo "exit status $status, expected $want_status"
    head -n 40 errors
    exit 1
  fi
fi

if [ -s errors ]; then
  echo "the game wrote to standard error:"
  head -n 40 errors
  exit 1
fi
if ! cmp -s "$expected" printed; then
  echo "the game printed something else than $expected:"
  diff "$expected" printed | head -n 40 || true
  exit 1
fi

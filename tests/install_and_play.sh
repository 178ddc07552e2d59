#!/usr/bin/env bash
# Installs the game from BUILD_DIR into a scratch prefix with `cmake
# --install`, checks that the puzzle files came along, and plays a recorded
# game with the installed program.
#
# usage: install_and_play.sh BUILD_DIR CASE_DIR
set -euo pipefail

build_dir=$1
case_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" > /dev/null
for level in 1 2 3; do
  if [ ! -f "$prefix/share/sudoku/sudoku$level.txt" ]; then
    echo "sudoku$level.txt was not installed"
    exit 1
  fi
done
"$(dirname "$0")/run_transcript.sh" "$case_dir" "$prefix/share/sudoku" "$prefix/bin/sudoku"

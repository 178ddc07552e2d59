#!/usr/bin/env bash
# Checks the game as installed under PREFIX (by `cmake --install`, or
# unpacked from the .deb with PREFIX its usr/): every file in its place in
# Debian's layout for games, then a recorded game played with the installed
# program in the folder of the installed puzzle files. With WITH_PUZZLES 1 the
# companion command must be there too: it names the version, writes fresh
# puzzle files into a folder, rates them at their levels, and the installed
# game plays them.
#
# usage: play_installed.sh PREFIX CASE_DIR PACKAGE VERSION WITH_PUZZLES
set -euo pipefail

prefix=$(cd "$1" && pwd)
case_dir=$2
package=$3
version=$4
with_puzzles=$5

fail() {
  echo "$*"
  exit 1
}

expected=(games/sudoku
  share/games/sudoku/sudoku1.txt share/games/sudoku/sudoku2.txt share/games/sudoku/sudoku3.txt
  share/man/man6/sudoku.6.gz
  "share/doc/$package/copyright" "share/doc/$package/changelog.gz")
if [ "$with_puzzles" = 1 ]; then
  expected+=(games/sudoku-puzzles share/man/man6/sudoku-puzzles.6.gz)
fi
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
# The game is free software under the MIT licence, Expat in Debian's words.
grep -qx 'License: Expat' "$prefix/share/doc/$package/copyright" ||
  fail "share/doc/$package/copyright does not grant the MIT (Expat) licence"
for program in "$prefix"/games/*; do
  [ -x "$program" ] || fail "${program#"$prefix"/} cannot be run"
done
if [ "$with_puzzles" != 1 ] && [ -e "$prefix/games/sudoku-puzzles" ]; then
  fail "games/sudoku-puzzles was installed, though this build has no such program"
fi

here=$(dirname "$0")
"$here/../game/run_transcript.sh" "$case_dir" "$prefix/share/games/sudoku" "$prefix/games/sudoku"

[ "$with_puzzles" = 1 ] || exit 0
puzzles=$prefix/games/sudoku-puzzles
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$puzzles" --version > "$scratch/version" || fail "sudoku-puzzles --version failed"
grep -q -F "$version" "$scratch/version" ||
  fail "sudoku-puzzles --version does not name $version: $(cat "$scratch/version")"

fresh=$scratch/fresh
"$puzzles" generate --out "$fresh" --seed 11 2> "$scratch/errors" ||
  fail "sudoku-puzzles generate --out failed: $(cat "$scratch/errors")"
[ "$(ls "$fresh")" = "$(printf 'sudoku1.txt\nsudoku2.txt\nsudoku3.txt')" ] ||
  fail "generate --out wrote something else than the three puzzle files: $(ls "$fresh")"
(cd "$fresh" && "$puzzles" rate sudoku1.txt sudoku2.txt sudoku3.txt) > "$scratch/ratings"
[ "$(cut -d ' ' -f 1 "$scratch/ratings")" = "$(printf 'easy\nmedium\ndifficult')" ] ||
  fail "the fresh puzzles do not rate easy, medium, difficult: $(cat "$scratch/ratings")"

# Each level of the game plays its fresh file: the game prints the file's
# puzzle, then its one completion.
for level in 1 2 3; do
  status=0
  (cd "$fresh" && echo "2 $level 2" | timeout 60 "$prefix/games/sudoku") > "$scratch/printed" ||
    status=$?
  [ "$status" = 0 ] || fail "the game on the fresh sudoku$level.txt exited with status $status"
  shown=$(sed -n '/THE INCOMPLETE SUDOKU/,/Press 1/{/|/p}' "$scratch/printed" | tr -cd '0-9')
  [ "$shown" = "$(tr -cd '0-9' < "$fresh/sudoku$level.txt")" ] ||
    fail "the game did not play the fresh sudoku$level.txt"
  [ "$(grep -c 'THE SOLVED SUDOKU' "$scratch/printed")" = 1 ] ||
    fail "the fresh sudoku$level.txt has not exactly one completion"
done

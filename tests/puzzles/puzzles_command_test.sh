#!/usr/bin/env bash
# Drives the built sudoku-puzzles command through one case of its options,
# its puzzle lists and its output, in a scratch folder.
#
# usage: puzzles_command_test.sh COMMAND VERSION CASE
set -euo pipefail

command=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2
case_name=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

fail() {
  echo "$case_name: $*"
  for file in out err; do
    if [ -s "$file" ]; then
      echo "--- standard $([ "$file" = out ] && echo output || echo error):"
      head -n 20 "$file"
    fi
  done
  exit 1
}

# Runs the command with the arguments given, standard output to `out` and
# standard error to `err`; `status` holds its exit status.
run() {
  status=0
  "$command" "$@" > out 2> err || status=$?
}

expect_status() { [ "$status" = "$1" ] || fail "exit status $status, expected $1"; }
expect_no_errors() { [ ! -s err ] || fail "wrote to standard error"; }
expect_in() { grep -q -F -- "$2" "$1" || fail "$1 lacks: $2"; }

# A puzzle with one completion that singles solve, and the same with one
# given fewer in each of two cells whose digits may swap: several completions.
easy=530070000600195000098000060800060003400803001700020006060000280000419005000080079
several=53467891267219534819834256785976.42.42685.79.713924856961537284287419635345286179
# The top-right cell can only be a 9, which its column already holds.
none=12345678.........9...............................................................
# Needs trial and error.
beyond=48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....

case "$case_name" in
  help)
    for asked in --help "generate --help" "rate --help"; do
      # shellcheck disable=SC2086  # each asked line is several words
      run $asked
      expect_status 0
      expect_no_errors
    done
    run --help
    for option in generate rate --level easy\|medium\|difficult --count --seed --out --version FILE; do
      expect_in out "$option"
    done
    ;;

  version)
    run --version
    expect_status 0
    expect_no_errors
    [ "$(cat out)" = "sudoku-puzzles $version" ] || fail "printed $(cat out), not the version"
    ;;

  wrong-arguments)
    while IFS= read -r arguments; do
      # shellcheck disable=SC2086  # each line is several words
      run $arguments
      [ "$status" = 2 ] || fail "'$arguments': exit status $status, expected 2"
      [ ! -s out ] || fail "'$arguments': printed a result"
      grep -q '^sudoku-puzzles: ' err || fail "'$arguments': no diagnostic"
      grep -q '^usage: sudoku-puzzles generate --level' err || fail "'$arguments': no usage"
    done <<'LIST'

frobnicate
generate
generate --level hard
generate --level
generate --level easy --out folder
generate --out folder --count 2
generate --level easy --count 0
generate --level easy --count many
generate --level easy --seed -1
generate --level easy --seed 18446744073709551616
generate --level easy --seed 12abc
rate --fast
LIST
    ;;

  generate)
    run generate --level medium --count 3 --seed 7
    expect_status 0
    expect_no_errors
    mv out first
    [ "$(grep -c -E '^[0-9]{81}$' first)" = 3 ] && [ "$(wc -l < first)" = 3 ] ||
      fail "printed something else than three puzzles"
    run generate --level medium --count 3 --seed 7
    cmp -s first out || fail "the same seed gave other puzzles"
    run rate first
    expect_status 0
    [ "$(cut -d ' ' -f 1 out | sort -u)" = medium ] || fail "the puzzles do not rate medium"
    # Without a seed, one is drawn and told, and repeats the run.
    run generate --level easy
    expect_status 0
    seed=$(sed -n 's/^sudoku-puzzles: seed \([0-9][0-9]*\)$/\1/p' err)
    [ -n "$seed" ] || fail "no seed told on standard error"
    mv out drawn
    run generate --level easy --seed "$seed"
    cmp -s drawn out || fail "seed $seed did not repeat the run"
    ;;

  rate)
    printf '%s\n' "# a list of puzzles" "$easy" "" "$several" "$none" "53007000" "$beyond" \
      "${easy//0/.}" > list
    run rate list
    expect_status 1
    # Each result ends with its puzzle, empty cells as 0, to match it with its input.
    printf '%s\n' "easy naked single $easy" "several ${several//./0}" "none ${none//./0}" \
      "beyond ${beyond//./0}" "easy naked single $easy" > expected
    cmp -s expected out || fail "rated them otherwise: $(cat out)"
    [ "$(cat err)" = "sudoku-puzzles: list:6: 8 cells on the line: a puzzle has 81 on one line, or 9 in each of 9 rows" ] ||
      fail "said something else about line 6: $(cat err)"
    # Standard input when no file is named; a file that cannot be read.
    status=0
    printf '%s\n' "$easy" | "$command" rate > out 2> err || status=$?
    expect_status 0
    [ "$(cat out)" = "easy naked single $easy" ] || fail "read standard input otherwise"
    run rate missing list
    expect_status 1
    expect_in err "sudoku-puzzles: missing: No such file or directory"
    expect_in out "easy naked single"
    # A folder is no list: it fails, not reads as empty.
    mkdir folder
    run rate folder list
    expect_status 1
    expect_in err "sudoku-puzzles: folder: Is a directory"
    expect_in out "easy naked single"
    ;;

  out)
    run generate --out folder --seed 11
    expect_status 0
    expect_no_errors
    [ "$(cd folder && echo *)" = "sudoku1.txt sudoku2.txt sudoku3.txt" ] ||
      fail "left in the folder: $(ls -A folder)"
    for file in folder/*; do
      [ "$(wc -c < "$file")" = 82 ] && grep -q -E '^[0-9]{81}$' "$file" ||
        fail "$file is not one puzzle line"
    done
    run rate folder/sudoku1.txt folder/sudoku2.txt folder/sudoku3.txt
    [ "$(cut -d ' ' -f 1 out | tr '\n' ' ')" = "easy medium difficult " ] ||
      fail "the files rate $(cut -d ' ' -f 1 out | tr '\n' ' ')"
    ;;

  output-fails)
    # A full disk behind standard output.
    for arguments in "generate --level easy --count 2 --seed 1" "rate list"; do
      printf '%s\n' "$easy" > list
      status=0
      # shellcheck disable=SC2086
      "$command" $arguments > /dev/full 2> err || status=$?
      expect_status 1
      [ "$(cat err)" = "sudoku-puzzles: cannot write the output: No space left on device" ] ||
        fail "'$arguments' said: $(cat err)"
    done
    # A file that cannot take the puzzle's name: it is a folder, and not empty.
    mkdir -p folder/sudoku2.txt/kept
    run generate --out folder --seed 11
    expect_status 1
    [ "$(cat err)" = "sudoku-puzzles: folder/sudoku2.txt: Is a directory" ] ||
      fail "said something else about folder/sudoku2.txt"
    [ "$(cd folder && echo *)" = "sudoku1.txt sudoku2.txt sudoku3.txt" ] ||
      fail "left in the folder: $(ls -A folder)"
    [ -d folder/sudoku2.txt/kept ] || fail "the folder in the way was changed"
    ;;

  *)
    fail "no such case"
    ;;
esac

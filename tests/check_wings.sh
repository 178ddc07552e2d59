#!/usr/bin/env bash
# Checks that each wing of src/ includes only headers of the wings beneath
# it, as the libraries link: files (writing files safely) and grid at the
# bottom; the board over grid; the solver over the board; the game's
# sequence over the solver; logic over grid alone; puzzles over logic and
# files; drawing and the full-screen game, play, each over puzzles; and the
# command, cli, over all but the game. Prints each include that reaches up
# or sideways, and fails if there is one.
#
# usage: check_wings.sh SRC_DIR
set -euo pipefail
src=$1

# The wings a wing may include, itself among them.
declare -A may_include=(
  [files]="files"
  [grid]="grid"
  [board]="grid board"
  [solver]="grid board solver"
  [game]="grid board solver game"
  [logic]="grid logic"
  [puzzles]="files grid logic puzzles"
  [drawing]="files grid logic puzzles drawing"
  [play]="files grid logic puzzles play"
  [cli]="files grid board logic puzzles drawing play cli"
)

status=0
for wing_dir in "$src"/*/; do
  wing=$(basename "$wing_dir")
  if [ -z "${may_include[$wing]+set}" ]; then
    echo "src/$wing: a folder that is no known wing"
    status=1
    continue
  fi
  while IFS=: read -r file line included; do
    target=${included%%/*}
    if [ "$target" = "$included" ]; then
      echo "${file#"$src"/}:$line: \"$included\" names no wing"
      status=1
    elif [[ " ${may_include[$wing]} " != *" $target "* ]]; then
      echo "${file#"$src"/}:$line: $wing includes \"$included\", of a wing above it"
      status=1
    fi
  done < <(grep -rnoE '^#include "[^"]+"' "$wing_dir" | sed -E 's/:#include "([^"]+)"$/:\1/')
done
exit $status

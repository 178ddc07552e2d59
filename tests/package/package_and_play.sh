#!/usr/bin/env bash
# Builds the .deb from BUILD_DIR with cpack into a scratch folder, checks its
# control fields, unpacks it there with `dpkg-deb -x` (it is never installed
# onto this machine) and checks the unpacked game with play_installed.sh.
#
# usage: package_and_play.sh BUILD_DIR CASE_DIR PACKAGE VERSION WITH_PUZZLES
set -euo pipefail

build_dir=$(cd "$1" && pwd)
case_dir=$2
package=$3
version=$4
with_puzzles=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1; then
  echo "cpack failed:"
  tail -n 40 "$scratch/cpack.log"
  exit 1
fi
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} != 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "cpack made no single .deb: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
check_field() {
  if [ "$(field "$1")" != "$2" ]; then
    echo "the package's $1 is '$(field "$1")', expected '$2'"
    exit 1
  fi
}
check_field Package "$package"
check_field Version "$version"
check_field Section games
check_field Conflicts sudoku
# dpkg-shlibdeps found what the programs are linked with.
if ! field Depends | grep -q 'libc6 (>='; then
  echo "the package's Depends does not name the C library: '$(field Depends)'"
  exit 1
fi

dpkg-deb -x "$deb" "$scratch/root"
"$(dirname "$0")/play_installed.sh" "$scratch/root/usr" "$case_dir" "$package" "$version" \
  "$with_puzzles"

#!/usr/bin/env bash
# Installs the game from BUILD_DIR into a scratch prefix with `cmake
# --install`, and checks it there with play_installed.sh.
#
# usage: install_and_play.sh BUILD_DIR CASE_DIR PACKAGE VERSION WITH_PUZZLES
set -euo pipefail

build_dir=$1
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" > /dev/null
"$(dirname "$0")/play_installed.sh" "$prefix" "$@"

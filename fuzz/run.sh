#!/usr/bin/env bash
# Runs each libFuzzer program for SECONDS, starting from its seed corpus in
# fuzz/corpus/ and keeping what it finds in BUILD_DIR/corpus/, so that the
# repository's corpus stays small. An input that makes a target fail is kept
# in BUILD_DIR/artifacts/ and fails the run; copy it to fuzz/regressions/TARGET/
# and the tests replay it from then on.
#
# usage: run.sh BUILD_DIR SECONDS
set -euo pipefail

build_dir=$1
seconds=$2
fuzz_dir=$(cd "$(dirname "$0")" && pwd)

for target in game puzzle_file rate_reader play_keys kept_game; do
  rm -rf "$build_dir/artifacts/$target"
  mkdir -p "$build_dir/corpus/$target" "$build_dir/artifacts/$target"
  echo "== fuzzing $target for $seconds s"
  "$build_dir/fuzz/${target}_fuzzer" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build_dir/artifacts/$target/" \
    "$build_dir/corpus/$target" "$fuzz_dir/corpus/$target" 2>&1 |
    grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|Done [0-9]+ runs|stat::number_of_executed_units|==[0-9]+==|SUMMARY|.*(ERROR|crash|timeout|leak))' || true
  if [ -n "$(ls -A "$build_dir/artifacts/$target")" ]; then
    echo "fuzzing $target found failing inputs:"
    ls "$build_dir/artifacts/$target"
    exit 1
  fi
done

#!/usr/bin/env bash
# Checks that the sample session in the README's "A short game" is a real
# one: each line of it is either the next answer of the recorded game
# CASE_DIR (its `input`) or a line that the game prints there (its
# `expected`), in the order shown; "..." stands for lines left out.
#
# usage: readme_sample.sh README CASE_DIR
set -euo pipefail
readme=$1
case_dir=$2

awk -v input="$case_dir/input" -v expected="$case_dir/expected" '
  BEGIN {
    while ((getline line < input) > 0) answers[++answer_count] = line
    while ((getline line < expected) > 0) printed[++printed_count] = line
    next_answer = 1
    next_printed = 1
  }
  /^## A short game/ { in_section = 1; next }
  in_section && /^## / { exit }
  in_section && /^```/ { in_sample = !in_sample; next }
  !in_sample || /^\$ / || $0 == "..." { next }
  {
    shown++
    if (next_answer <= answer_count && $0 == answers[next_answer]) { next_answer++; next }
    while (next_printed <= printed_count && printed[next_printed] != $0) next_printed++
    if (next_printed > printed_count) {
      printf "README line %d is neither the next answer nor printed after the lines before it: \"%s\"\n", NR, $0
      failed = 1
      exit
    }
    next_printed++
  }
  END {
    if (failed) exit 1
    if (shown == 0) { print "the README shows no sample session"; exit 1 }
    if (next_answer <= answer_count) {
      printf "the README shows %d of the %d answers\n", next_answer - 1, answer_count
      exit 1
    }
  }
' "$readme"

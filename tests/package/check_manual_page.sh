#!/usr/bin/env bash
# Renders a manual page as man(1) would for the console, and as groff does by
# default, with every warning on: any warning fails.
#
# usage: check_manual_page.sh PAGE
set -euo pipefail

page=$1
warnings=$( { groff -ww -z -man -Tutf8 "$page"; groff -ww -z -man "$page"; } 2>&1)
if [ -n "$warnings" ]; then
  echo "$page renders with warnings:"
  echo "$warnings"
  exit 1
fi

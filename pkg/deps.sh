#!/usr/bin/env bash
# Installs what is missing of the Debian packages in pkg/build-deps: those
# of the groups named, or of every group when none is. Looks only at this
# machine when nothing is missing, and then says so in one line; otherwise
# runs `apt-get update` once and `apt-get install -y` for the missing ones,
# as root or through sudo. Where neither can be done it names the missing
# packages and the command that installs them, and fails.
#
# usage: deps.sh [GROUP...]        (groups: the [NAME] lines of the list)
#        deps.sh --package THING   the package that brings THING, for CMake
set -euo pipefail
list=$(dirname "$0")/build-deps

# Prints "package thing" for each line of the groups named (all if none).
entries() {
  awk -v wanted=" $* " '
    /^[[:space:]]*(#|$)/ { next }
    /^\[/ { group = $1; gsub(/[][]/, "", group); next }
    wanted == "  " || index(wanted, " " group " ") { print $1, $2 }
  ' "$list"
}

# Whether THING, a command or a file (with * for a version), is here.
present() {
  case $1 in
    /*) compgen -G "$1" > /dev/null ;;
    *) command -v "$1" > /dev/null ;;
  esac
}

if [ "${1-}" = --package ]; then
  entries | awk -v thing="$2" '$2 == thing { print $1; found = 1; exit } END { exit !found }'
  exit
fi

for group in "$@"; do
  if ! grep -q "^\[$group\]" "$list"; then
    echo "deps.sh: no group [$group] in $list" >&2
    exit 2
  fi
done

missing=()
while read -r package thing; do
  if ! present "$thing" && [[ " ${missing[*]-} " != *" $package "* ]]; then
    missing+=("$package")
  fi
done < <(entries "$@")

groups=$(IFS=,; echo "${*:-every group}")
if [ ${#missing[@]} -eq 0 ]; then
  echo "Debian packages for ${groups//,/, }: all present"
  exit 0
fi

echo "Debian packages for ${groups//,/, }: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo > /dev/null; then
  as_root=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"

#!/usr/bin/env bash
# Plays `sudoku-puzzles play` in a real terminal, as a player would, through
# tmux: a seeded puzzle, moves, a wrong digit checked and undone, the hint's
# stages, a kill with SIGKILL and the game resumed as it was, a second game
# in the same folder refused, a save that fails told and then cleared,
# Ctrl-\ (SIGQUIT) giving the terminal back and keeping the game, then the
# completion entered and the puzzle solved; and a terminal too small to play
# in.
#
# usage: play_in_tmux.sh COMMAND
set -euo pipefail

command=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scratch=$(mktemp -d)
socket=$scratch/tmux
export XDG_STATE_HOME=$scratch/state
tmux_() { tmux -u -S "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; sleep 0.3; rm -rf "$scratch" || true' EXIT

fail() {
  echo "play: $*"
  echo "--- the screen:"
  tmux_ capture-pane -p -t game 2>/dev/null || true
  exit 1
}

# Starts the game in a new terminal of COLUMNS by ROWS with the arguments given.
start() {
  local columns=$1 rows=$2
  shift 2
  tmux_ kill-session -t game 2>/dev/null || true
  tmux_ new-session -d -s game -x "$columns" -y "$rows" \
    "exec env LANG=C.UTF-8 TERM=tmux-256color $command play $*"
}

screen() { tmux_ capture-pane -p -t game; }

# Waits until the screen shows TEXT, for a few seconds at most.
expect_screen() {
  for _ in $(seq 50); do
    if screen | grep -q -F -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

keys() { tmux_ send-keys -t game "$@"; }

# The board alone: the compact board is the first 22 rows of 49 columns.
board() { screen | head -n 22 | cut -c1-49; }

# A session that stays: when the game's ends (a kill, or q), the server
# would exit with its last session, racing the next game's start.
tmux_ new-session -d -s keeper "sleep 600"

puzzle=$("$command" generate --level easy --seed 3 2> /dev/null)
completion=$("$command" solve <<< "$puzzle")

start 80 24 --level easy --seed 3
expect_screen "easy"
expect_screen "? for the keys"

# r1c1 first: a given cannot be changed.
first_given=$(( ${puzzle:0:1} != 0 ))
if [ "$first_given" = 1 ]; then
  keys "${puzzle:0:1}"
  expect_screen "r1c1 is a given"
fi

# The first empty cell takes a wrong digit; check finds it, undo takes it back.
empty=0
while [ "${puzzle:$empty:1}" != 0 ]; do empty=$((empty + 1)); done
right=${completion:$empty:1}
wrong=$(( right % 9 + 1 ))
for _ in $(seq $((empty / 9))); do keys j; done
for _ in $(seq $((empty % 9))); do keys l; done
keys "$wrong" c
expect_screen "1 entry is wrong"
keys u
expect_screen "Undone"

# The hint, stage by stage.
keys H
expect_screen "Hint: look for a"
keys H
expect_screen "look at"
keys H
expect_screen "pattern's cells are"
keys H
expect_screen " -- "
keys ?
expect_screen "Keys (any key closes this)"
keys x

# Pencil marks, then a kill: the game comes back as it was.
keys M
expect_screen "Pencilled in"
sleep 0.3
before=$(board)
pid=$(tmux_ display-message -p -t game '#{pane_pid}')
kill -KILL "$pid"
start 80 24
expect_screen "easy"
after=$(board)
[ "$before" = "$after" ] || fail "the board came back otherwise: before
$before
after
$after"

# A second game in the same folder is refused while this one is open.
tmux_ new-session -d -s second -x 80 -y 24 \
  "env LANG=C.UTF-8 TERM=tmux-256color $command play; echo ended \$?; sleep 30"
for _ in $(seq 50); do
  tmux_ capture-pane -p -t second | grep -q '^ended' && break
  sleep 0.1
done
second=$(tmux_ capture-pane -p -t second | tr -d '\n')
[[ "$second" == *"another game is open in $XDG_STATE_HOME/sudoku-kalvento (process "*"ended 1"* ]] ||
  fail "a second game said: $second"
tmux_ kill-session -t second

# A save that fails is told at once, and the next that succeeds clears it.
game_file=$XDG_STATE_HOME/sudoku-kalvento/game
rm "$game_file" && mkdir "$game_file"
keys r y
expect_screen "The game could not be kept:"
rmdir "$game_file"
keys M
expect_screen "The game is kept again"

# Ctrl-\ sends SIGQUIT, whose own end is a core dump that leaves the
# terminal as the game set it. The game ends as for SIGTERM instead: the
# terminal's settings as they were, out of the alternate screen, the cursor
# shown, and the game kept. A shell around the game tells what it left.
tmux_ kill-session -t game
tmux_ new-session -d -s game -x 80 -y 24 \
  "trap : QUIT; stty -g > $scratch/stty-before
   env LANG=C.UTF-8 TERM=tmux-256color $command play; echo \$? > $scratch/status
   stty -g > $scratch/stty-after; exec sleep 600"
expect_screen "easy"
sleep 0.3
before=$(board)
keys "C-\\"
for _ in $(seq 50); do
  [ -s "$scratch/stty-after" ] && break
  sleep 0.1
done
[ -s "$scratch/stty-after" ] || fail "Ctrl-\\ did not end the game"
[ "$(cat "$scratch/status")" = 0 ] || fail "Ctrl-\\ ended the game with status $(cat "$scratch/status")"
cmp -s "$scratch/stty-before" "$scratch/stty-after" || fail "Ctrl-\\ left the terminal's settings changed"
pane() { tmux_ display-message -p -t game "#{$1}"; }
[ "$(pane alternate_on)" = 0 ] || fail "Ctrl-\\ left the alternate screen up"
[ "$(pane cursor_flag)" = 1 ] || fail "Ctrl-\\ left the cursor hidden"
start 80 24
expect_screen "easy"
after=$(board)
[ "$before" = "$after" ] || fail "the board came back otherwise after Ctrl-\\: before
$before
after
$after"

# The completion, entered cell by cell from r1c1: solved.
for _ in $(seq 9); do keys k h; done
sequence=()
for row in $(seq 0 8); do
  for column in $(seq 0 8); do
    cell=$((row * 9 + column))
    [ "${puzzle:$cell:1}" = 0 ] && sequence+=("${completion:$cell:1}")
    [ "$column" -lt 8 ] && sequence+=(l)
  done
  [ "$row" -lt 8 ] && sequence+=(j h h h h h h h h)
done
keys "${sequence[@]}"
expect_screen "Solved in"
keys q
sleep 0.3
! tmux_ has-session -t game 2>/dev/null || fail "q did not end the game"

# Too small, then large enough again.
start 30 10 --level easy --seed 3
expect_screen "terminal too small"
tmux_ resize-window -t game -x 100 -y 40
expect_screen "? for the keys"
echo "played in tmux: moves, check, undo, hints, marks, kill and resume, a second game, a failed save, Ctrl-\\, solved, too small"

#!/bin/bash
# Not a test: prints how many bytes the real terminal writes for the first
# picture, a one-cell change and a full redraw (after a resize), as recorded
# by script(1) in a tmux pane. Usage: measure_output.sh KEYECHO
source "$(dirname "$0")/lib.sh"
keyecho=${1:?usage: measure_output.sh KEYECHO}
last_row="$(printf '%79s*' '')"

typescript=$(mktemp)
e2e_start -- script -q -f -c "$keyecho" "$typescript"
trap 'rm -f "$typescript"; e2e_stop' EXIT
size() { sleep 0.3; stat -c %s "$typescript"; }

e2e_wait_for_row 24 "$last_row"
start=$(size)
e2e_send C-a                      # "now:" gains the one cell "1"
e2e_wait_for "now: 1"
one_cell=$(size)
e2e_resize 80 24
e2e_wait_for "needs 80x25"
notice=$(size)
e2e_resize 80 25
e2e_wait_for_row 24 "$last_row"
redraw=$(size)
header=$(head -n 1 "$typescript" | wc -c)   # script's own first line
e2e_send C-] C-] C-]   # script outlives the tmux server: end keyecho and it
e2e_wait_exit
echo "first picture: $((start - header)) bytes"
echo "one-cell change: $((one_cell - start)) bytes"
echo "full redraw after a resize: $((redraw - notice)) bytes"

#!/bin/bash
# Bytes written to the terminal for one step of each program, against the
# bytes the change needs. Run by hand (not a test): it records the pane's
# output with tmux pipe-pane and compares the pictures before and after.
#
#   bench/output_volume.sh BUILD_DIR        (e.g. build)
#
# "needed" counts, for the cells that changed, the UTF-8 bytes of their glyphs,
# one cursor move (ESC [ row ; column H) for each run of adjacent changed cells
# and one SGR (ESC [ ... m) each time the style differs from the cell written
# before. The goal is "written" within twice "needed".
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/../tests/e2e/cells.sh"
build=$(cd "${1:?usage: output_volume.sh BUILD_DIR}" && pwd)
kelvoran=$build/bin/kelvoran
catalog=$build/bin/catalog
work=$(mktemp -d "${TMPDIR:-/tmp}/output-volume.XXXXXX")
cp "$build/share/kelvoran/kelvoran.fdb" "$work/"
trap 'e2e_stop; rm -rf "$work"' EXIT

declare -A before_char=() before_style=()
take_before() {
    cells_read <<<"$(e2e_capture_colors)"
    before_char=() before_style=()
    local key
    for key in "${!CELLS_CHAR[@]}"; do
        before_char[$key]=${CELLS_CHAR[$key]}
        before_style[$key]=${CELLS_STYLE[$key]}
    done
}

sgr_length() {   # STYLE: the bytes of one SGR that sets it
    local style=$1 params="0"
    local fg=${style#fg=}; fg=${fg%% *}
    local bg=${style#* bg=}; bg=${bg%% *}
    [ "$fg" != - ] && params+=";$fg"
    [ "$bg" != - ] && params+=";$bg"
    [[ $style == *bold* ]] && params+=";1"
    [[ $style == *blink* ]] && params+=";5"
    [[ $style == *reverse* ]] && params+=";7"
    echo $((3 + ${#params}))
}

# The bytes needed to turn the "before" picture into the pane's picture now.
needed_bytes() {
    cells_read <<<"$(e2e_capture_colors)"
    local row column total=0 cells=0 last_style="" in_run=0
    for ((row = 0; row < 25; row++)); do
        in_run=0
        for ((column = 0; column < 80; column++)); do
            local key=$row,$column
            local char=${CELLS_CHAR[$key]- } style=${CELLS_STYLE[$key]-fg=- bg=-}
            local old_char=${before_char[$key]- } old_style=${before_style[$key]-fg=- bg=-}
            if [ "$char" = "$old_char" ] && [ "$style" = "$old_style" ]; then
                in_run=0
                continue
            fi
            cells=$((cells + 1))
            if [ $in_run = 0 ]; then
                local move="\e[$((row + 1));$((column + 1))H"
                total=$((total + ${#move} - 1))   # \e is one byte
                in_run=1
            fi
            if [ "$style" != "$last_style" ]; then
                total=$((total + $(sgr_length "$style")))
                last_style=$style
            fi
            total=$((total + $(LC_ALL=C; printf '%s' "$char" | wc -c)))
        done
    done
    echo "$cells $total"
}

record() { : >"$work/output"; e2e_tmux pipe-pane -t "$E2E_TARGET" -O "cat >>'$work/output'"; }
written() { sleep 0.5; stat -c %s "$work/output"; }

# One step: STEP is sent after the picture has settled; WAIT is the text that
# shows it has been drawn.
measure() {   # NAME WAIT KEY...
    local name=$1 wait=$2
    shift 2
    sleep 0.5
    take_before
    local start
    start=$(written)
    e2e_send "$@"
    e2e_wait_for "$wait"
    local end
    end=$(written)
    local cells needed
    read -r cells needed <<<"$(needed_bytes)"
    local bytes=$((end - start))
    local verdict="within twice"
    [ "$bytes" -le $((2 * needed)) ] || verdict="MORE than twice"
    printf '%-38s %6d bytes written, %6d needed for %4d changed cells: %s\n' \
        "$name" "$bytes" "$needed" "$cells" "$verdict"
}

e2e_start -d "$work" -- "$kelvoran"
record
e2e_wait_for "eXit"
measure "kelvoran: Down in the main menu" "Tap Data Base" Down
measure "kelvoran: Help (a page)" "questions to a database" H
e2e_send Escape
e2e_wait_for "eXit"
e2e_send T
e2e_wait_for "Enter your command."
measure "kelvoran: one character in a query" "║  Q " Q
e2e_stop

e2e_start -- "$catalog"
record
e2e_wait_for "<Esc> to Exit"
e2e_send Enter
e2e_wait_for_row 12 "│ Gridmaster   │"
measure "catalog: Down in the menu" "Gridmaster" Down
measure "catalog: Enter on an item (its page)" "MAILBAG.EXE" Enter
e2e_stop

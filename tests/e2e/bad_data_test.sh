#!/bin/bash
# Bad data never reaches the terminal as control: fields holding escape
# sequences (a title, a clear, a colour, the alternate screen and cursor
# modes), BEL, NUL, CR and the bytes 128-255 (the C1 controls among them) show
# as code page 437 glyphs in the query windows, the viewer and the editor, and
# the terminal's title, colours and modes are as before once kelvoran has
# ended. Usage: bad_data_test.sh KELVORAN
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/cells.sh"
source "$here/glyphs.sh"
kelvoran=${1:?usage: bad_data_test.sh KELVORAN}
work=$(mktemp -d "${TMPDIR:-/tmp}/bad-data-e2e.XXXXXX")
trap 'e2e_stop; rm -rf "$work"' EXIT

bytes() {   # FIRST COUNT: the bytes FIRST..FIRST+COUNT-1
    local i
    for ((i = $1; i < $1 + $2; i++)); do printf "\\$(printf '%03o' "$i")"; done
}
# One person a line: the control sequences in Badbyte, the bytes 128-255 in
# chunks of 16 that fit the query windows' rows.
write_persons() {
    printf 'person("Halvic","Example","","","the help text","sample")\r\n'
    printf 'person("Badbyte","\e]0;pwned\a","\e[2J\e[31m","\000N\rC","\e[?1049l\e[?25l","\x7f\e[5m")\r\n'
    printf 'person("Upper","%s","","","%s","%s")\r\n' "$(bytes 128 16)" "$(bytes 144 16)" "$(bytes 160 16)"
    printf 'person("Boxes","%s","","","%s","%s")\r\n' "$(bytes 176 16)" "$(bytes 192 16)" "$(bytes 208 16)"
    printf 'person("Greek","%s","","","%s","")\r\n' "$(bytes 224 16)" "$(bytes 240 16)"
    # the control bytes but TAB, LF and CR, which text output acts on
    printf 'person("Lowbyte","%s","","","%s","%s")\r\n' "$(bytes 1 8)$(bytes 11 2)" \
        "$(bytes 14 14)" "$(bytes 28 4)"
}
# What each field shows: ESC is ←, BEL •, DEL ⌂, NUL and CR blanks.
shown=(
    "←]0;pwned•" "←[2J←[31m" " N C" "←[?1049l←[?25l" "⌂←[5m"
)
for first in 128 144 160 176 192 208 224 240; do shown+=("$(cp437_glyphs "$first" 16)"); done
shown+=("$(cp437_glyphs 1 8)$(cp437_glyphs 11 2)" "$(cp437_glyphs 14 14)" "$(cp437_glyphs 28 4)")

expect_shown() {   # WHERE TEXT...
    local where=$1 text
    shift
    for text in "$@"; do
        e2e_shows "$text" || e2e_fail "$where does not show '$text'"
    done
}

# kelvoran runs in a shell that writes a line after it, in the colours and
# modes the terminal is left in.
start() {
    e2e_start -d "$work" -- bash -c '"$0" 2>"$1"; status=$?; echo "after the run"; exit $status' \
        "$kelvoran" "$work/stderr"
}
state() {
    e2e_pane '#{pane_title}|#{alternate_on}|#{cursor_flag}|#{insert_flag}|#{keypad_flag}|#{keypad_cursor_flag}|#{origin_flag}|#{wrap_flag}|#{mouse_any_flag}'
}
# The pane after the end is the one a plain shell line leaves.
e2e_start -d "$work" -- bash -c 'echo "after the run"'
e2e_wait_for "after the run"
reference_state=$(state)
e2e_stop
expect_unchanged() {   # WHAT
    e2e_wait_for "after the run"
    [ "$(state)" = "$reference_state" ] ||
        e2e_fail "$1: the terminal is left as '$(state)', not '$reference_state'"
    e2e_stty_restored || e2e_fail "$1: stty -g differs from before the run"
    cells_read <<<"$(e2e_capture_colors)"
    local row
    row=$(e2e_capture | grep -n -m1 '^after the run' | cut -d: -f1)
    [ -n "$row" ] || e2e_fail "$1: the line after the run is not at the left edge"
    [ "$(cells_style $((row - 1)) 0)" = "fg=- bg=-" ] ||
        e2e_fail "$1: the shell's line is shown in '$(cells_style $((row - 1)) 0)'"
    [ "$(e2e_capture | grep -c .)" = 1 ] || e2e_fail "$1: more than the shell's line is on the normal screen"
}

write_persons >"$work/kelvoran.fdb"

# ---- The query windows: two people per turn of the menu ---------------------
start
e2e_wait_for "eXit"
ask() {   # SURNAME: asks in the window that waits, for the person SURNAME
    e2e_send_text "Show $1"
    e2e_send Enter
    e2e_wait_for "Name : $1,"
}
e2e_send T
e2e_wait_for "Enter your command."
ask Badbyte
expect_shown "the query window" "${shown[@]:0:5}"
e2e_send Enter
ask Upper
expect_shown "the compare window" "${shown[@]:5:3}"
e2e_send Enter
e2e_wait_for "eXit"
e2e_send T
not_shown() { ! e2e_shows "$1"; }
e2e_poll 5 not_shown "Name : Badbyte," || e2e_fail "the query window was not cleared"
ask Boxes
expect_shown "the query window" "${shown[@]:8:3}"
e2e_send Enter
ask Greek
expect_shown "the compare window" "${shown[@]:11:2}"
e2e_send Enter
e2e_wait_for "eXit"
e2e_send T
e2e_poll 5 not_shown "Name : Boxes," || e2e_fail "the query window was not cleared"
ask Lowbyte
expect_shown "the query window" "${shown[@]:13:3}"
e2e_send Enter Escape
e2e_wait_for "eXit"

# ---- The viewer: the file's lines as they stand -----------------------------
e2e_send S
e2e_wait_for " Scroll "
expect_shown "the viewer" "${shown[@]}"
e2e_send Escape
e2e_wait_for "eXit"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc ended with status $E2E_STATUS"
expect_unchanged "queries and the viewer"
e2e_stop

# ---- The editor: a faulty last line opens it on the whole file -------------
{
    write_persons
    printf 'person("Faulty","x""y")\r\n'
} >"$work/kelvoran.fdb"
start
e2e_wait_for "Line 7  Col"
expect_shown "the editor" "${shown[@]}"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" != 0 ] || e2e_fail "leaving the editor unrepaired ended with status 0"
expect_unchanged "the editor"
echo "PASS: bad data"

#!/bin/bash
# The real terminal seen from outside: raw keys, the picture and its colours,
# the notice of a small terminal, and the terminal given back on every way out.
# Usage: terminal_test.sh KEYECHO
source "$(dirname "$0")/lib.sh"
keyecho=${1:?usage: terminal_test.sh KEYECHO}
esc=$'\e'

end_keyecho() {
    e2e_send C-] C-] C-]
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "keyecho ended with status $E2E_STATUS"
}

last_row="$(printf '%79s*' '')"   # keyecho draws the last cell of the screen last

# Raw input: the keys that would stop, suspend or pause a program are bytes.
e2e_start -- "$keyecho"
e2e_wait_for_row 24 "$last_row"
reference=$(e2e_capture_colors)
e2e_send C-c C-z C-s C-q C-\\ C-x
e2e_wait_for_row 2 "last 1: 3 26 19 17 28"
[ "$(e2e_pane '#{pane_dead}')" = 0 ] || e2e_fail "Ctrl-C stopped keyecho"
[ "$(e2e_pane '#{cursor_x},#{cursor_y},#{cursor_flag}')" = "5,3,1" ] ||
    e2e_fail "the cursor is not where the screen has it"

# UTF-8: every byte shows as its code page 437 glyph, none as a control.
[ "$(e2e_row 6)" = "                      ║ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼║" ] ||
    e2e_fail "bytes 0-31 do not show as their glyphs"
[ "$(e2e_row 9)" = '                      ║`abcdefghijklmnopqrstuvwxyz{|}~⌂║' ] ||
    e2e_fail "byte 127 does not show as ⌂"
# Colours: white on blue is bright white (not bold), blue is ANSI 4, blink blinks.
colours=$(e2e_capture_colors)
grep -qF "${esc}[97m${esc}[44m keyecho:" <<<"$colours" || e2e_fail "the title is not white on blue"
grep -qF "${esc}[31m${esc}[44mE" <<<"$colours" || e2e_fail "PC red on blue is not ANSI 31 on 44"
grep -qF "${esc}[33m${esc}[44mG" <<<"$colours" || e2e_fail "PC brown on blue is not ANSI 33 on 44"
grep -qF "${esc}[5m${esc}[96m${esc}[47mL" <<<"$colours" ||
    e2e_fail "blinking light cyan on grey is not blink, 96 on 47"
grep -qF "${esc}[97m${esc}[41m*" <<<"$colours" || e2e_fail "the last cell of the screen is missing"
end_keyecho
e2e_stop

# A terminal smaller than 80x25 shows a notice; keys typed meanwhile are not
# acted on; once large enough, the picture is back whole.
e2e_start -x 70 -y 20 -- "$keyecho"
e2e_wait_for_row 0 "keyecho needs 80x25; this terminal is 70x20."
e2e_wait_for_row 1 "Make the window larger, or press Esc to quit."
e2e_send a F1 C-x
sleep 0.3
e2e_resize 80 25
e2e_wait_for_row 24 "$last_row"
same_as_reference() { [ "$(e2e_capture_colors)" = "$reference" ]; }
e2e_poll 2 same_as_reference || e2e_fail "the picture after enlarging is not the one at 80x25"
e2e_resize 80 24
e2e_wait_for "keyecho needs 80x25; this terminal is 80x24"
e2e_resize 80 25
e2e_wait_for "now:"
e2e_send b C-x
e2e_wait_for_row 2 "last 1: 98"    # the keys typed while small are gone
end_keyecho
e2e_stop

# Every way out gives the terminal back; a signal ends with 128 + its number.
e2e_start -- "$keyecho"
e2e_wait_for "now:"
[ "$(e2e_pane '#{alternate_on}')" = 1 ] || e2e_fail "keyecho does not use the alternate screen"
end_keyecho
e2e_expect_restored "a normal end"
e2e_stop

for signal in TERM INT HUP QUIT; do
    e2e_start -- "$keyecho"
    e2e_wait_for "now:"
    kill -s "$signal" "$(e2e_pid)"
    e2e_wait_exit
    expected=$((128 + $(kill -l "$signal")))
    [ "$E2E_STATUS" = "$expected" ] || e2e_fail "SIG$signal: status $E2E_STATUS, expected $expected"
    e2e_expect_restored "SIG$signal"
    e2e_stop
done

# The terminal hangs up: keyecho ends, rather than waiting on a dead terminal.
e2e_start -- "$keyecho"
e2e_wait_for "now:"
pid=$(e2e_pid)
e2e_tmux kill-server
ended() { case $(ps -o stat= -p "$pid") in "" | Z*) return 0 ;; esac; return 1; }
e2e_poll 3 ended || { kill -9 "$pid"; e2e_fail "keyecho goes on after the terminal hung up"; }
e2e_stop

# A locale without UTF-8: line drawing for the frame, ASCII stand-ins for the rest.
e2e_start -l C -- "$keyecho"
e2e_wait_for "now:"
[ "$(e2e_row 5)" = "                      lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk" ] ||
    e2e_fail "the frame is not drawn with line drawing"
e2e_capture_colors | grep -qF $'\x0elqqqq' || e2e_fail "the frame is not in the line-drawing set"
if LC_ALL=C grep -q '[^ -~]' <<<"$(e2e_capture)"; then e2e_fail "a byte outside ASCII reached the terminal"; fi
end_keyecho
e2e_stop

# Fewer colours: on 8, bright is bold; on none, a background is reverse video.
e2e_start -t screen -- "$keyecho"
e2e_wait_for "now:"
e2e_capture_colors | grep -qF "${esc}[1m${esc}[37m${esc}[44m keyecho:" ||
    e2e_fail "on 8 colours, white on blue is not bold grey on blue"
end_keyecho
e2e_stop
e2e_start -t vt100 -- "$keyecho"
e2e_wait_for "now:"
e2e_capture_colors | grep -qF "${esc}[1;7m keyecho:" ||
    e2e_fail "without colours, white on blue is not bold reverse video"
end_keyecho
e2e_stop

# A terminal type that cannot show the picture is refused as an unknown one
# is: one line on stderr, status 1, the terminal untouched. dumb cannot move
# the cursor, so it could draw no more than a line.
errors=$(mktemp)
trap 'rm -f "$errors"; e2e_stop' EXIT
# (ncurses keeps a block it took before it refused an unknown type: in the
# sanitizer build the leak checker would add its report to the line.)
for term in no-such-terminal dumb; do
    e2e_start -t "$term" -- env LSAN_OPTIONS=detect_leaks=0 bash -c 'exec "$0" 2>"$1"' "$keyecho" "$errors"
    trap 'rm -f "$errors"; e2e_stop' EXIT
    e2e_wait_exit
    [ "$E2E_STATUS" = 1 ] || e2e_fail "TERM=$term: status $E2E_STATUS, expected 1"
    case $term in
        dumb) expected='keyecho: cannot use the terminal type "dumb": it cannot move the cursor' ;;
        *) expected="keyecho: cannot use the terminal type \"$term\"" ;;
    esac
    [ "$(cat "$errors")" = "$expected" ] || e2e_fail "TERM=$term: stderr reads '$(cat "$errors")'"
    e2e_stty_restored || e2e_fail "TERM=$term: stty -g differs from before the run"
    [ -z "$(e2e_capture | tr -d ' \n')" ] || e2e_fail "TERM=$term: something was drawn"
    e2e_stop
done

# No terminal: one line on stderr and status 1, at once.
timeout 5 "$keyecho" </dev/null >/dev/null 2>"$errors"
status=$?
[ "$status" = 1 ] || e2e_fail "keyecho < /dev/null: status $status"
[ "$(cat "$errors")" = "keyecho: standard input is not a terminal" ] ||
    e2e_fail "keyecho < /dev/null said: $(cat "$errors")"
echo PASS

# End-to-end tests in tmux: run a built program in a pane of a tmux server of
# its own, send it keys, read the pane back. Source it from a bash test:
#
#   source "$SOURCE_DIR/tests/e2e/lib.sh"     (or "$(dirname "$0")/lib.sh")
#   e2e_start -- "$KELVORAN"
#   e2e_wait_for "eXit"
#   e2e_send Escape
#   e2e_wait_exit
#   [ "$E2E_STATUS" = 0 ] || e2e_fail "status $E2E_STATUS"
#
# Functions (all fail the test with e2e_fail where they cannot do their job):
#
#   e2e_start [-x COLS] [-y ROWS] [-t TERM] [-l LANG] [-d DIR] -- PROGRAM [ARG...]
#       Starts PROGRAM in a detached tmux server (its own socket in $E2E_DIR,
#       `tmux -f /dev/null`, no status line) in a pane of COLS x ROWS (80 x 25),
#       with TERM (tmux-256color) and LANG (C.UTF-8; LC_ALL and LC_CTYPE are
#       unset), in directory DIR (the current one). The pane stays open after
#       the program's end, so that what it left can still be read (the cursor,
#       the normal screen). Runs e2e_stop at exit.
#       `stty -g` of the pane's terminal is recorded before and after PROGRAM.
#   e2e_wait_for TEXT [SECONDS]        until the pane shows TEXT (a fixed string); 5 s
#   e2e_wait_for_row ROW TEXT [SECONDS]
#                                      until row ROW (from 0) reads TEXT, trailing blanks ignored
#   e2e_capture                        the pane as text, one line per row
#   e2e_capture_colors                 the same with colours and modes as escape sequences
#   e2e_row ROW                        one row of the pane, trailing blanks removed
#   e2e_send KEY...                    keys by tmux's names: Enter, Escape, F1, S-F1, C-Left, M-q, a
#   e2e_send_text TEXT                 TEXT literally, as if typed
#   e2e_send_hex XX...                 raw bytes, for sequences no key sends
#   e2e_resize COLS ROWS               resizes the pane's window
#   e2e_pane FORMAT                    a tmux format of the pane: '#{alternate_on}', '#{cursor_flag}'
#   e2e_pid                            the process id of PROGRAM
#   e2e_wait_exit [SECONDS]            until PROGRAM has ended; sets E2E_STATUS to its exit status
#   e2e_stty_restored                  true when `stty -g` after PROGRAM equals the one before
#   e2e_expect_restored LABEL          fails unless modes, normal screen and cursor are as before
#   e2e_fail MESSAGE                   prints MESSAGE and the pane on stderr, exits 1
#   e2e_stop                           kills the tmux server, removes $E2E_DIR
#
# Variables: E2E_DIR (a temporary directory of the test), E2E_STATUS.

E2E_DIR=""
E2E_STATUS=""
E2E_TARGET="e2e"

e2e_tmux() {
    tmux -u -S "$E2E_DIR/tmux.sock" -f /dev/null "$@"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_DIR" ] && [ -S "$E2E_DIR/tmux.sock" ]; then
        echo "--- pane:" >&2
        e2e_capture >&2 2>/dev/null
        echo "---" >&2
    fi
    exit 1
}

e2e_stop() {
    [ -n "$E2E_DIR" ] || return 0
    e2e_tmux kill-server >/dev/null 2>&1
    rm -rf "$E2E_DIR"
    E2E_DIR=""
}

e2e_start() {
    local cols=80 rows=25 term=tmux-256color lang=C.UTF-8 dir=$PWD
    while [ $# -gt 0 ]; do
        case $1 in
            -x) cols=$2; shift 2 ;;
            -y) rows=$2; shift 2 ;;
            -t) term=$2; shift 2 ;;
            -l) lang=$2; shift 2 ;;
            -d) dir=$2; shift 2 ;;
            --) shift; break ;;
            *) e2e_fail "e2e_start: unknown option $1" ;;
        esac
    done
    [ $# -gt 0 ] || e2e_fail "e2e_start: no program"
    command -v tmux >/dev/null || e2e_fail "tmux is not installed"
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
    trap e2e_stop EXIT
    # The wrapper records the terminal's modes around the program and its status.
    cat >"$E2E_DIR/run.sh" <<'EOF'
out=$1; cd "$2" || exit 125; shift 2
stty -g >"$out/stty.before"
"$@"
status=$?
stty -g >"$out/stty.after"
echo "$status" >"$out/status.tmp" && mv "$out/status.tmp" "$out/status"
exec sleep 86400   # keeps the pane alive: tmux hides the cursor of a dead pane
EOF
    e2e_tmux start-server \; set -g remain-on-exit on \; set -g status off \; \
        set -g default-size "${cols}x${rows}" \; \
        new-session -d -s "$E2E_TARGET" -x "$cols" -y "$rows" \
        env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES TERM="$term" LANG="$lang" \
        sh "$E2E_DIR/run.sh" "$E2E_DIR" "$dir" "$@" ||
        e2e_fail "cannot start tmux"
}

e2e_capture() {
    e2e_tmux capture-pane -p -t "$E2E_TARGET"
}

e2e_capture_colors() {
    e2e_tmux capture-pane -p -e -t "$E2E_TARGET"
}

e2e_row() {
    e2e_tmux capture-pane -p -t "$E2E_TARGET" -S "$1" -E "$1" | sed 's/ *$//'
}

# Polls COMMAND... until it succeeds or SECONDS pass.
e2e_poll() {
    local seconds=$1; shift
    local tries=$((seconds * 20))
    while [ $tries -gt 0 ]; do
        "$@" && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    return 1
}

e2e_shows() {
    e2e_capture | grep -qF -- "$1"
}

e2e_row_is() {
    [ "$(e2e_row "$1")" = "$2" ]
}

e2e_wait_for() {
    e2e_poll "${2:-5}" e2e_shows "$1" || e2e_fail "the pane never showed: $1"
}

e2e_wait_for_row() {
    e2e_poll "${3:-5}" e2e_row_is "$1" "$2" ||
        e2e_fail "row $1 never read: '$2' (it reads '$(e2e_row "$1")')"
}

e2e_send() {
    e2e_tmux send-keys -t "$E2E_TARGET" "$@"
}

e2e_send_text() {
    e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1"
}

e2e_send_hex() {
    e2e_tmux send-keys -t "$E2E_TARGET" -H "$@"
}

e2e_resize() {
    e2e_tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"
}

e2e_pane() {
    e2e_tmux display-message -p -t "$E2E_TARGET" "$1"
}

e2e_pid() {
    pgrep -P "$(e2e_pane '#{pane_pid}')" | head -n 1
}

e2e_wait_exit() {
    e2e_poll "${1:-5}" test -f "$E2E_DIR/status" || e2e_fail "the program did not end"
    E2E_STATUS=$(cat "$E2E_DIR/status")
}

e2e_stty_restored() {
    [ -f "$E2E_DIR/stty.before" ] && [ -f "$E2E_DIR/stty.after" ] &&
        cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
}

# The terminal as before the start: modes, normal screen, cursor visible.
e2e_expect_restored() {   # LABEL for the failure messages
    e2e_stty_restored || e2e_fail "$1: stty -g differs from before the run"
    [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$1: the alternate screen is still on"
    [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "$1: the cursor is hidden"
}

#!/usr/bin/env bash
# Opens one generated text at its end in the data-file viewer and in less +G,
# each in a tmux pane of 80x25, and prints how long each took from its start
# until the text's last line stood on the screen.
#
#     bench/viewer_vs_less.sh [BUILD_DIR] [SIZE_MB] [RUNS]
set -euo pipefail

build_dir=${1:-build}
size_mb=${2:-50}
runs=${3:-3}
viewer=$(realpath "$build_dir/bench/view_file")
[[ -x $viewer ]] || { echo "no $viewer: build the view_file target first" >&2; exit 1; }
command -v tmux >/dev/null && command -v less >/dev/null || { echo "needs tmux and less" >&2; exit 1; }

work=$(mktemp -d)
socket=
cleanup() { [[ -z $socket ]] || tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# Data-file-like lines of about 80 bytes.
text=$work/text.txt
awk -v size=$((size_mb * 1024 * 1024)) 'BEGIN {
    for (n = 0; total < size; n++) {
        line = sprintf("person(\"Surname%d\", \"First Names\", \"1 May 1800\", \"2 June 1870\", \"Town\", \"Job\").", n)
        print line
        total += length(line) + 1
    }
}' > "$text"
last_line=$(tail -n 1 "$text" | cut -c 1-20)
echo "text: $(wc -c < "$text") bytes, $(wc -l < "$text") lines"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# run NAME KEYS COMMAND...: milliseconds until the pane shows the last line.
run() {
    local name=$1 keys=$2
    shift 2
    socket=viewer-vs-less-$$-$((++servers))   # a fresh server for each run
    tmux -L "$socket" -f /dev/null new-session -d -s bench -x 80 -y 25 \
        "env TERM=tmux-256color LANG=C.UTF-8 $* ; sleep 60"
    local start
    start=$(now_ms)
    [[ -n $keys ]] && tmux -L "$socket" send-keys -t bench "$keys"
    until tmux -L "$socket" capture-pane -p -t bench | grep -qF "$last_line"; do
        sleep 0.005
        if (( $(now_ms) - start > 60000 )); then echo "$name: timed out" >&2; break; fi
    done
    echo "$name: $(( $(now_ms) - start )) ms"
    tmux -L "$socket" kill-server 2>/dev/null || true
    socket=
}

servers=0

for ((i = 1; i <= runs; i++)); do
    run "viewer (Ctrl-End)" C-End "$viewer" "$text"
    run "less +G          " "" less +G "$text"
done

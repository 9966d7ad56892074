#!/bin/bash
# Memory over a long run: each program for 1,000 and for 10,000 menu turns on
# the scripted terminal; the two peaks must agree within a few kilobytes.
# Usage: bench/long_run.sh [BUILD_DIR]    (default: build; not a sanitizer build,
# whose quarantine of freed memory grows the peak by design)
set -euo pipefail
build=${1:-build}
tool=$build/bench/long_run
[ -x "$tool" ] || { echo "no $tool: build the long_run target first" >&2; exit 2; }
tolerance_kb=8
# Address space randomisation moves the peak by up to ~128 kB from one run to
# the next; without it, equal runs give equal peaks.
run() {
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        setarch "$(uname -m)" -R "$tool" "$@"
    else
        "$tool" "$@"
    fi
}
failed=0
for program in kelvoran catalog; do
    short=$(run "$program" 1000)
    long=$(run "$program" 10000)
    echo "$short"
    echo "$long"
    peak() { sed -E 's/.*peak_kb=([0-9]+).*/\1/' <<<"$1"; }
    growth=$(($(peak "$long") - $(peak "$short")))
    echo "$program: 10,000 turns peak minus 1,000 turns peak: $growth kB"
    if [ "$growth" -gt "$tolerance_kb" ] || [ "$growth" -lt "-$tolerance_kb" ]; then
        echo "$program: memory grows over the run" >&2
        failed=1
    fi
done
exit "$failed"

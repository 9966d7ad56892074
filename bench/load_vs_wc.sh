#!/bin/sh
# Sets loading a person file beside counting its lines with wc -l, as a user
# starts the program: the file cached as one read from the disk leaves it
# (written, synced, dropped from the page cache, then read once), and each
# timed start, of either command, after an idle pause of about 3 s. Prints
# each run's two times side by side with their ratio (wc -l to its end, the
# loader to its table's being ready), then the loader's peak
# memory against the file's size. Times are elapsed times: the loader reads
# and parses a large file on several threads.
#
#     bench/load_vs_wc.sh [LINES] [RUNS]      (1,000,000 lines, 5 runs)
#
# THREADS=N caps the loader's threads (THREADS=1: one reads the file), to
# measure what the threads gain; PAUSE=seconds changes the pause.
#
# Goals at 1,000,000 lines: at most 3 times wc -l, a peak of at most 1.5
# times the file; at 10,000 and 100,000 lines a peak within 2 times the file.
set -eu
lines=${1:-1000000}
runs=${2:-5}
pause=${PAUSE:-3}
. "$(dirname "$0")/lib.sh"
bench_build load_bench
bench=$build/bench/load_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/kelvoran.fdb
"$bench" --generate "$file" "$lines"
size=$(stat -c %s "$file")
"$bench" --uncache "$file"
cat "$file" >/dev/null

# Microseconds from the loader's start to its table's being ready, where the
# program shows its menu (the freeing of its memory at exit left out).
load_us() {
    start=$(date +%s%N)
    ready=$("$bench" --load-once "$1" ${THREADS:-} | sed -n 's/.* ready_ns \([0-9]*\) .*/\1/p')
    echo $(( (ready - start) / 1000 ))
}

echo "file: $lines lines, $size bytes; each start after ${pause} s idle"
i=1
ratios=
while [ "$i" -le "$runs" ]; do
    sleep "$pause"
    wc_us=$(run_us wc -l "$file")
    sleep "$pause"
    load_us=$(load_us "$file")
    ratio=$(awk "BEGIN { printf \"%.2f\", $load_us / $wc_us }")
    ratios="$ratios $ratio"
    printf 'run %d: wc -l %6.1f ms   load %6.1f ms   ratio %s\n' "$i" \
        "$(awk "BEGIN { print $wc_us / 1000 }")" "$(awk "BEGIN { print $load_us / 1000 }")" "$ratio"
    i=$((i + 1))
done
median=$(echo "$ratios" | median)
sleep "$pause"
sizes=$("$bench" --load-once "$file" ${THREADS:-})
peak_kb=$(echo "$sizes" | sed -n 's/.* peak_kb //p')
before_kb=$(echo "$sizes" | sed -n 's/.* before_kb \([0-9]*\) .*/\1/p')
echo "ratio to wc -l: median $median of $runs runs (goal <= 3)"
echo "peak memory: $peak_kb kB, of which the load's $((peak_kb - before_kb)) kB (the process had $before_kb kB before it)"
echo "ratio to the file's size: peak $(awk "BEGIN { printf \"%.2f\", $peak_kb * 1024 / $size }"), the load's $(awk "BEGIN { printf \"%.2f\", ($peak_kb - $before_kb) * 1024 / $size }") (goal <= 1.5 at 1,000,000 lines, <= 2 below)"

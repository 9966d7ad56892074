#!/bin/sh
# Sets loading a person file of 1,000,000 lines beside counting its lines with
# wc -l, and compares the loader's peak memory with the file's size.
# Goals: the load takes at most 4 times as long as wc -l, and needs at most
# twice the file's size in memory. Times are elapsed times: the loader reads
# ahead and faults in its memory on two helper threads, so it uses more
# processor time than it takes. Usage: bench/load_vs_wc.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target load_bench -j8 >/dev/null
bench=$build/bench/load_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/kelvoran.fdb
"$bench" --generate "$file"
size=$(stat -c %s "$file")
cat "$file" >/dev/null   # both read it from the page cache

# Milliseconds a command takes.
run_ms() {
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

# The best of seven runs each, taken in turns, so that a busy machine slows
# both alike.
wc_ms=
load_ms=
for _ in 1 2 3 4 5 6 7; do
    ms=$(run_ms wc -l "$file")
    if [ -z "$wc_ms" ] || [ "$ms" -lt "$wc_ms" ]; then wc_ms=$ms; fi
    ms=$(run_ms "$bench" --load-once "$file")
    if [ -z "$load_ms" ] || [ "$ms" -lt "$load_ms" ]; then load_ms=$ms; fi
done
peak_kb=$(/usr/bin/time -v "$bench" --load-once "$file" 2>&1 >/dev/null |
          sed -n 's/.*Maximum resident set size (kbytes): //p')

echo "file: $(wc -l <"$file") lines, $size bytes"
echo "wc -l: $wc_ms ms   load: $load_ms ms   ratio: $(awk "BEGIN { printf \"%.2f\", $load_ms / $wc_ms }") (goal <= 4)"
echo "peak memory: $peak_kb kB   ratio to file size: $(awk "BEGIN { printf \"%.2f\", $peak_kb * 1024 / $size }") (goal <= 2)"

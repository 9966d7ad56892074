#!/bin/sh
# Sets kelvoran's shell modes beside the full-screen program's load, as a
# user starts them: each file cached as one read from the disk leaves it
# (synced, dropped from the page cache, then read once), and each timed
# start after an idle pause of about 3 s. All three are whole processes,
# timed from start to end: load_bench --load-once (the program's load, and
# the freeing of its table), kelvoran --check FILE >/dev/null, and
# kelvoran --file FILE --ask "Who is SURNAME" for the file's last record.
#
#     bench/shell_vs_load.sh [LINES] [RUNS]      (1,000,000 lines, 5 runs)
#
# Goals at 1,000,000 lines: --check at most 1.5 times the load; --ask at
# most the load plus 20 ms.
# Two files: load_bench's own, where nearly every record draws three or four
# warnings (a surname used before, dates and job wider than their rows, a
# death before the birth or a life too long), so that --check writes some 4
# million lines; and the same records made clean (surnames of their own,
# years for dates that a life can span, values that fit), the file of a
# user who keeps the database in order and checks it. In load_bench's file
# the last surname is found earlier, so there --ask looks for one no record
# has, which reads the whole table as the last record does.
set -eu
lines=${1:-1000000}
runs=${2:-5}
pause=${PAUSE:-3}
. "$(dirname "$0")/lib.sh"
bench_build load_bench kelvoran
bench=$build/bench/load_bench
kelvoran=$build/bin/kelvoran

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
warned=$work/warned.fdb
clean=$work/clean.fdb
"$bench" --generate "$warned" "$lines"
# Fields apart by "," (no text of the file holds that); the job ends in ")
awk -F'","' 'BEGIN { OFS = "\",\"" } {
    sub(/^person\("/, "", $1); sub(/"\)\r$/, "", $6)
    $1 = "person(\"" substr($1, 1, 10) NR
    n = split($3, b, " "); $3 = b[n]
    n = split($4, d, " "); $4 = d[n] < $3 || d[n] - $3 > 125 ? $3 + 20 + NR % 90 : d[n]
    if (length($5) > 19) sub(/,.*/, "", $5)
    $6 = substr($6, 1, 19); sub(/ +$/, "", $6); $6 = $6 "\")\r"
    print
}' "$warned" >"$clean"

ms() { awk "BEGIN { printf \"%6.1f\", $1 / 1000 }"; }

for file in "$warned" "$clean"; do
    "$bench" --uncache "$file"
    cat "$file" >/dev/null
    if [ "$file" = "$clean" ]; then
        who=$(tail -n 1 "$file" | sed 's/^person("\([^"]*\)".*/\1/')
    else
        who=Nobody
    fi
    echo "$(basename "$file"): $(wc -l <"$file") lines, $(stat -c %s "$file") bytes;" \
         "$("$kelvoran" --check "$file" | tail -n 1); each start after ${pause} s idle"
    ratios= overs= i=1
    while [ "$i" -le "$runs" ]; do
        sleep "$pause"
        load_us=$(run_us "$bench" --load-once "$file")
        sleep "$pause"
        check_us=$(run_us "$kelvoran" --check "$file")
        sleep "$pause"
        ask_us=$(run_us "$kelvoran" --file "$file" --ask "Who is $who")   # for nobody: status 1
        ratio=$(awk "BEGIN { printf \"%.2f\", $check_us / $load_us }")
        over=$(( (ask_us - load_us) / 1000 ))
        ratios="$ratios $ratio" overs="$overs $over"
        echo "run $i: load $(ms "$load_us") ms   --check $(ms "$check_us") ms (ratio $ratio)" \
             "  --ask \"Who is $who\" $(ms "$ask_us") ms (load + $over ms)"
        i=$((i + 1))
    done
    echo "median of $runs runs: --check $(echo "$ratios" | median) times the load (goal <= 1.5);" \
         "--ask the load + $(echo "$overs" | median) ms (goal <= 20)"
done

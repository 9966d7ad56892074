#!/bin/sh
# Builds a fuzzer with clang in build-fuzz/ and runs it for SECONDS (default
# 60) on a copy of the corpus, so that the corpus kept in the repository does
# not grow. TARGET is fact_reader_fuzz (the reader on bytes in memory, the
# default) or person_file_fuzz (the person loader and the line reader through
# a regular file, cut into small pieces).
# Usage: fuzz/run.sh [SECONDS] [TARGET]
set -eu
seconds=${1:-60}
target=${2:-fact_reader_fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target" -j8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/fuzz/corpus/* "$work"/
echo "corpus before: $(ls "$work" | wc -l) files"
"$build"/bin/"$target" -max_total_time="$seconds" -print_final_stats=1 "$work"
echo "corpus after: $(ls "$work" | wc -l) files"

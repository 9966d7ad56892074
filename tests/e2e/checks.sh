# The checks the pipe-driven end-to-end tests share. Source it from a bash
# test, then end with: exit $((failures > 0))
#
#   fail WHAT...                      tells a failure on stderr and counts it
#   expect WHAT EXPECTED ACTUAL       fails, showing both, unless they are equal

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expect() {   # WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: expected
---
$2
---
got
---
$3
---"
}

#!/bin/bash
# A faults test that cannot mount a file system of its own reports a skip
# (status 77, which ctest shows as "Skipped"), never a pass: its mounted cases
# are run without the right to mount.
# Usage: skip_test.sh KELVORAN CATALOG DATA_DIR
kelvoran=${1:?usage: skip_test.sh KELVORAN CATALOG DATA_DIR}
catalog=${2:?usage: skip_test.sh KELVORAN CATALOG DATA_DIR}
data=${3:?usage: skip_test.sh KELVORAN CATALOG DATA_DIR}
faults=$(dirname "$0")/faults_test.sh
out=$(setpriv --bounding-set=-sys_admin --inh-caps=-sys_admin \
    bash "$faults" "$kelvoran" "$catalog" "$data" mounts 2>&1)
status=$?
if [ "$status" != 77 ]; then
    echo "FAIL: without the right to mount the faults test ended with status $status:" >&2
    echo "$out" >&2
    exit 1
fi
grep -qF "faults e2e: SKIPPED the full and read-only file systems" <<<"$out" ||
    { echo "FAIL: the skip does not say what was not tried: $out" >&2; exit 1; }
echo "skip e2e: all passed"

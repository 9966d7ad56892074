#!/bin/bash
# Each key of the DOS key table that tmux can send, as tmux-256color sends it,
# must reach the program as its DOS bytes. Usage: keys_test.sh KEYECHO
source "$(dirname "$0")/lib.sh"
keyecho=${1:?usage: keys_test.sh KEYECHO}

# tmux key name, then the bytes expected (decimal; nothing for a dropped key)
keys=(
    "Enter|13" "Escape|27" "BSpace|8" "Tab|9" "BTab|0 15"
    "C-a|1" "C-b|2" "C-c|3" "C-d|4" "C-e|5" "C-f|6" "C-g|7" "C-h|8" "C-k|11" "C-l|12"
    "C-n|14" "C-o|15" "C-p|16" "C-q|17" "C-r|18" "C-s|19" "C-t|20" "C-u|21" "C-v|22"
    "C-w|23" "C-y|25" "C-z|26"
    "M-q|0 16" "M-w|0 17" "M-p|0 25" "M-a|0 30" "M-s|0 31" "M-l|0 38" "M-z|0 44" "M-m|0 50"
    "M-Q|0 16"
    "F1|0 59" "F2|0 60" "F5|0 63" "F9|0 67" "F10|0 68" "F11|0 133" "F12|0 134"
    "S-F1|0 84" "S-F4|0 87" "S-F5|0 88" "S-F10|0 93"
    "C-F1|0 94" "C-F5|0 98" "C-F10|0 103"
    "M-F1|0 104" "M-F6|0 109" "M-F10|0 113"
    "Home|0 71" "Up|0 72" "PPage|0 73" "Left|0 75" "Right|0 77"
    "End|0 79" "Down|0 80" "NPage|0 81" "IC|0 82" "DC|0 83"
    "C-Left|0 115" "C-Right|0 116" "C-End|0 117" "C-NPage|0 118" "C-Home|0 119" "C-PPage|0 132"
    "a|97" "Z|90" "Space|32" "~|126"
    "S-Up|"            # a key without a DOS code is dropped
    "M-1|"             # so is Alt with a digit
)

e2e_start -- "$keyecho"
e2e_wait_for "now:"

failures=0
count=0
# Sends one key (or text, or raw bytes), closes it with Ctrl-X and compares.
check() {
    local what=$1 expected=$2
    shift 2
    "$@"
    sleep 0.1   # more than the Esc delay: the Ctrl-X must not make an Alt key
    e2e_send C-x
    count=$((count + 1))
    local want="last $count: $expected"
    want=${want% }
    if ! e2e_poll 3 e2e_row_is 2 "$want"; then
        echo "FAIL: $what gives '$(e2e_row 2)', expected '$want'" >&2
        failures=$((failures + 1))
        # Resynchronise on the numbering the program shows.
        count=$(e2e_row 2 | sed -n 's/^last \([0-9]*\):.*/\1/p')
        count=${count:-0}
    fi
}

for entry in "${keys[@]}"; do
    name=${entry%%|*}
    check "key $name" "${entry#*|}" e2e_send "$name"
done
check "typed é" "130" e2e_send_text "é"
check "typed ½ and €" "171" e2e_send_text "½€"     # code page 437 lacks the euro sign
check "unknown sequence" "" e2e_send_hex 1b 5b 39 39 3b 35 7a
check "unknown sequence, then a" "97" e2e_send_hex 1b 5b 33 33 7e 61

e2e_send C-] C-] C-]
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "three Ctrl-] end keyecho with status $E2E_STATUS"
[ $failures = 0 ] || e2e_fail "$failures keys gave the wrong bytes"
echo "PASS: $count keys"

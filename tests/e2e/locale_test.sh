#!/bin/bash
# Locales: with UTF-8 every one of the 256 code page 437 characters shows as
# its glyph; with LANG=C the frames and menus of both programs are still drawn,
# in the terminal's line-drawing set, and their texts read as they should.
# Usage: locale_test.sh KEYECHO KELVORAN CATALOG DATA_DIR
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/cells.sh"
source "$here/glyphs.sh"
keyecho=${1:?usage: locale_test.sh KEYECHO KELVORAN CATALOG DATA_DIR}
kelvoran=${2:?usage: locale_test.sh KEYECHO KELVORAN CATALOG DATA_DIR}
catalog=${3:?usage: locale_test.sh KEYECHO KELVORAN CATALOG DATA_DIR}
data=${4:?usage: locale_test.sh KEYECHO KELVORAN CATALOG DATA_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/locale-e2e.XXXXXX")
cp "$data/kelvoran.fdb" "$work/"
trap 'e2e_stop; rm -rf "$work"' EXIT

# ---- UTF-8: keyecho's table of all 256 characters, 32 to a row -------------
e2e_start -- "$keyecho"
e2e_wait_for "now:"
for row in $(seq 0 7); do
    want="                      ║$(cp437_glyphs $((row * 32)) 32)║"
    [ "$(e2e_capture | sed -n "$((row + 7))p")" = "$want" ] ||
        e2e_fail "bytes $((row * 32))-$((row * 32 + 31)) do not show as their glyphs"
done
e2e_send_hex 1d 1d 1d
e2e_wait_exit
e2e_stop

# ---- LANG=C: line drawing for the frames, the texts in ASCII ----------------
expect_row() {   # ROW TEXT
    [ "$(e2e_row "$1")" = "$2" ] || e2e_fail "$term, LANG=C: row $1 reads '$(e2e_row "$1")', not '$2'"
}
# The cells of FROM..TO on ROW that hold line-drawing letters are drawn in the
# line-drawing set; no cell of the pane holds a byte outside ASCII.
expect_drawn() {   # ROW COLUMN...
    cells_read <<<"$(e2e_capture_colors)"
    local row=$1 column
    shift
    for column in "$@"; do
        [[ $(cells_style "$row" "$column") == *acs* ]] ||
            e2e_fail "$term, LANG=C: cell $row,$column is not in the line-drawing set"
    done
    if LC_ALL=C grep -q '[^ -~]' <<<"$(e2e_capture)"; then
        e2e_fail "$term, LANG=C: a byte outside ASCII reached the terminal"
    fi
}
line() { printf "%$2s" '' | tr ' ' "$1"; }   # CHARACTER COUNT

for term in tmux-256color vt220; do
    e2e_start -t "$term" -l C -d "$work" -- "$kelvoran"
    e2e_wait_for "eXit"
    expect_row 0 "                               l$(line q 15)k"
    expect_row 2 "                               x  Kelvoran     x"
    expect_row 14 "                               m$(line q 15)j"
    expect_row 18 "                               lqq Main Menu qqk"
    expect_row 19 "                               x Help          x"
    expect_row 21 "                               x Tap Data Base x"
    expect_row 23 "                               x eXit          x"
    expect_row 24 "                               m$(line q 15)j"
    expect_drawn 0 31 32 47
    expect_drawn 18 31 33 47
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$term, LANG=C: kelvoran's Esc ended with $E2E_STATUS"
    e2e_stop

    e2e_start -t "$term" -l C -- "$catalog"
    e2e_wait_for "<Esc> to Exit"
    expect_row 0 "l$(line q 78)k"
    expect_row 2 "x      Tavelmont Software        Catalog of ShareWare       2 May 1990         x"
    expect_row 4 "t$(line q 78)u"
    expect_row 6 "x APPLICATIONS xx High Tech    xx Utilities    xx Lists / Text xx Information  x"
    expect_row 9 "x LEDGERWISE   xx Orbitrack    xx DiskMedic    xx Recipe Box   xx License      x"
    expect_row 24 "m$(line q 31) <Esc> to Exit $(line q 32)j"
    expect_drawn 0 0 1 79
    expect_drawn 4 0 40 79
    expect_drawn 24 0 30 79
    e2e_send Enter Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$term, LANG=C: catalog's Esc ended with $E2E_STATUS"
    e2e_stop
done
echo "PASS: locales"

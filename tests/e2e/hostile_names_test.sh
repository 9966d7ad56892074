#!/bin/bash
# Names and arguments with control bytes, through every kind of message of
# both programs: no control byte reaches stdout or stderr (no C0 but TAB and
# the line end, no DEL, no C1, under UTF-8 no byte that is not UTF-8), and
# the name in the message reads back, in a shell, as the name itself.
# Usage: hostile_names_test.sh KELVORAN CATALOG
source "$(dirname "$0")/checks.sh"
kelvoran=$(realpath "${1:?usage: hostile_names_test.sh KELVORAN CATALOG}")
catalog=$(realpath "${2:?usage: hostile_names_test.sh KELVORAN CATALOG}")
work=$(mktemp -d "${TMPDIR:-/tmp}/hostile-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A tree of its own, so that its message file can hold a hostile text too.
mkdir -p "$work/bin" "$work/share/kelvoran" "$work/run"
cp "$kelvoran" "$work/bin/kelvoran"
printf '1109 A comma\033]0;x\a was expected\r\n' >"$work/share/kelvoran/tervix.err"
kelvoran=$work/bin/kelvoran
cd "$work/run" || exit 1

names=($'f\e]0;pwned\a.fdb' $'two\nlines.fdb' $'csi\xc2\x9b2J.fdb' $'bad\xff\xfe.fdb' $'del\x7f.fdb' $'-\x80')
good='person("A","b","1","2","c","d")'
bad='person("A","b","1","2","c" "d")'

# No control byte in FILE; under UTF-8 also none of C1 and nothing that is not UTF-8.
clean() {   # FILE CHARSET
    if tr -d '\n\t' <"$1" | LC_ALL=C grep -q '[[:cntrl:]]'; then return 1; fi
    if [ "$2" = utf8 ]; then
        iconv -f UTF-8 -t UTF-8 <"$1" >/dev/null 2>&1 || return 1
        ! LC_ALL=C grep -q $'\xc2[\x80-\x9f]' "$1"
    else
        ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"
    fi
}

# The shell-quoted name between PREFIX and SUFFIX on the first line of FILE reads back as NAME.
reads_back() {   # FILE PREFIX SUFFIX NAME
    local line form value
    line=$(head -n 1 "$1")
    form=${line#"$2"}
    form=${form%%"$3"*}
    [ "$form" != "$line" ] || return 1
    eval "value=$form" 2>/dev/null || return 1
    [ "$value" = "$4" ]
}

try() {   # WHAT PREFIX SUFFIX NAME STREAM PROGRAM ARG...
    local what=$1 prefix=$2 suffix=$3 name=$4 stream=$5
    shift 5
    "$@" </dev/null >"$work/out" 2>"$work/err"
    local file=$work/$stream
    clean "$work/out" "$charset" || fail "$what [$charset]: a control byte on stdout: $(od -c "$work/out" | head -3)"
    clean "$work/err" "$charset" || fail "$what [$charset]: a control byte on stderr: $(od -c "$work/err" | head -3)"
    reads_back "$file" "$prefix" "$suffix" "$name" || fail "$what [$charset]: the name does not read back from: $(head -n 1 "$file" | od -c | head -3)"
}

for charset in utf8 ascii; do
    if [ $charset = utf8 ]; then export LANG=C.UTF-8; else export LANG=C; fi
    unset LC_ALL LC_CTYPE
    for name in "${names[@]}"; do
        rm -rf ./* ./.[!.]* 2>/dev/null
        printf '%s\r\n%s\r\n' "$good" "$bad" >"./$name"
        try "--check finding" "" ":2:" "./$name" out "$kelvoran" --check "./$name"
        try "load error" "" ":2:" "./$name" err "$kelvoran" --list --file "./$name"
        try "missing file" "kelvoran: " ": " "./$name.none" err "$kelvoran" --list --file "./$name.none"
        mkdir "./$name.dir"
        try "not a regular file" "kelvoran: " ": " "./$name.dir" err "$kelvoran" --ask "Who is A" --file "./$name.dir"
        try "unknown option" "kelvoran: unknown option " "; see" "--$name" err "$kelvoran" "--$name"
        try "unexpected argument" "kelvoran: unexpected argument " "; see" "$name" err "$kelvoran" --list -- "$name"
        try "not a year" "kelvoran: " " is not a year" "$name" err "$kelvoran" --alive "$name"
        try "catalog's unknown option" "catalog: unknown option " "; see" "--$name" err "$catalog" "--$name"
        try "catalog's argument" "catalog: unexpected argument " "; see" "$name" err "$catalog" -- "$name"
    done
    # A short option that is no letter.
    try "unknown short option" "kelvoran: unknown option " "; see" $'-\x80' err "$kelvoran" $'-\x80'
    try "catalog's short option" "catalog: unknown option " "; see" $'-\x9b' err "$catalog" $'-\x9b'
    # The message file's own text, in a load error and in a finding.
    printf '%s\r\n%s\r\n' "$good" "$bad" >kelvoran.fdb
    "$kelvoran" --list >"$work/out" 2>"$work/err"
    clean "$work/err" "$charset" || fail "message-file text [$charset]: a control byte in the load error: $(od -c "$work/err" | head -3)"
    "$kelvoran" --check >"$work/out" 2>"$work/err"
    clean "$work/out" "$charset" || fail "message-file text [$charset]: a control byte in the finding: $(od -c "$work/out" | head -3)"
done

# A long argument is cut in the message.
long=$(head -c 131000 /dev/zero | tr '\0' a)
"$kelvoran" --list "$long" 2>"$work/err"
[ "$(wc -c <"$work/err")" -lt 400 ] || fail "a 131,000-byte argument is echoed in a line of $(wc -c <"$work/err") bytes"

[ $failures -eq 0 ] && echo "hostile names: all passed"
exit $((failures > 0))

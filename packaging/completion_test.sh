#!/bin/bash
# The bash completion of both programs, driven as bash drives it: the
# completion function that `complete -p` names, called with COMP_WORDS,
# COMP_CWORD, COMP_LINE and COMP_POINT set as for the line typed so far.
# Usage: completion_test.sh COMPLETIONS_DIR KELVORAN CATALOG
completions=$(realpath "${1:?usage: completion_test.sh COMPLETIONS_DIR KELVORAN CATALOG}")
kelvoran=$(realpath "${2:?usage: completion_test.sh COMPLETIONS_DIR KELVORAN CATALOG}")
catalog=$(realpath "${3:?usage: completion_test.sh COMPLETIONS_DIR KELVORAN CATALOG}")
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || { echo "FAIL: bash-completion is not installed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Data files: the one of the current directory, and one that --file names.
# Only the first TAB field of --list is a surname.
cd "$work" || exit 1
printf '%s\r\n' \
    'person("Curie","Marie","1867","1934","Warsaw, Poland","Physicist")' \
    'person("Curtin","John","1885","1945","Creswick, Australia","Prime minister")' \
    'person("Newton","Isaac","1643","1727","Woolsthorpe, England","Curator")' >kelvoran.fdb
mkdir -p other 'with space'
printf '%s\r\n' \
    'person("Cuvier","Georges","1769","1832","Montbeliard, France","Naturalist")' \
    'person("Darwin","Charles","1809","1882","Shrewsbury, England","Naturalist")' >other/people.fdb
cp other/people.fdb 'with space/people.fdb'
touch other/notes.txt

# shellcheck source=/dev/null
source "$bash_completion"
for program in kelvoran catalog; do
    # shellcheck source=/dev/null
    source "$completions/$program"
done

# The completions bash offers at the end of LINE, one a line, sorted. WORDS
# are COMP_WORDS as bash splits LINE: at blanks outside quotes and escapes,
# and at "=", which stands as a word of its own; an open quote runs to the end.
completions_of() {   # LINE WORD...
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    local function
    function=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
    COMPREPLY=()
    # The command word is the program as the line names it.
    "$function" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {   # EXPECTED (one completion a line) LINE WORD...
    local expected=$1 got
    shift
    got=$(completions_of "$@")
    [ "$got" = "$expected" ] || fail "'$1': expected
$expected
got
$got"
}

[ "$(complete -p kelvoran)" = "complete -F _kelvoran kelvoran" ] || fail "complete -p kelvoran: $(complete -p kelvoran)"
[ "$(complete -p catalog)" = "complete -F _catalog catalog" ] || fail "complete -p catalog: $(complete -p catalog)"

program=$kelvoran
# Every option of --help, and those a prefix leaves.
all_options=$("$kelvoran" --help | grep -o -- '--[a-z]*' | sort -u)
for option in --ask --list --alive --json --check --file --chart --from --to --help --version; do
    grep -qx -- "$option" <<<"$all_options" || fail "--help does not name $option"
done
expect "$all_options" "kelvoran --" kelvoran --
expect $'--alive\n--ask' "kelvoran --a" kelvoran --a
expect "--json" "kelvoran --list --j" kelvoran --list --j
# File names after --file and --check, in the form and after the words they take.
expect "other" "kelvoran --file oth" kelvoran --file oth
expect $'other/notes.txt\nother/people.fdb' "kelvoran --file other/" kelvoran --file other/
expect "other/people.fdb" "kelvoran --file=other/p" kelvoran --file = other/p
expect "other/notes.txt" "kelvoran --check other/n" kelvoran --check other/n
expect "" "kelvoran --alive " kelvoran --alive ""
# Surnames after --ask "Who is: the current directory's, or those of --file.
expect $'Who is Curie\nWho is Curtin' 'kelvoran --ask "Who is Cu' kelvoran --ask '"Who is Cu'
expect "show me Newton" 'kelvoran --ask "show me N' kelvoran --ask '"show me N'
expect "" 'kelvoran --ask "Who is X' kelvoran --ask '"Who is X'
expect "" 'kelvoran --ask "Who' kelvoran --ask '"Who'
expect "Who is Cuvier" 'kelvoran --file other/people.fdb --ask "Who is Cu' \
    kelvoran --file other/people.fdb --ask '"Who is Cu'
expect $'Tell me about Cuvier\nTell me about Darwin' 'kelvoran --file=other/people.fdb --ask "Tell me about ' \
    kelvoran --file = other/people.fdb --ask '"Tell me about '
expect "Who is Darwin" 'kelvoran --file with\ space/people.fdb --ask "Who is D' \
    kelvoran --file 'with\ space/people.fdb' --ask '"Who is D'
expect "" 'kelvoran --file missing.fdb --ask "Who is ' kelvoran --file missing.fdb --ask '"Who is '
expect "--file" 'kelvoran --ask "Who is Cu" --fi' kelvoran --ask '"Who is Cu"' --fi

program=$catalog
expect $'--help\n--version' "catalog --" catalog --
expect "--version" "catalog --v" catalog --v

[ "$failures" = 0 ] || { echo "FAIL: $failures completions" >&2; exit 1; }
echo "completion: all passed"

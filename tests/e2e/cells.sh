# The pane as cells: reads a capture with colours (e2e_capture_colors) and
# gives each cell's character and the style it is shown in, so that a test can
# ask for the colours of one cell whatever escape sequences tmux chose to
# write before it (it writes only what changes from the cell before, across
# rows too). Source it after lib.sh:
#
#   cells_read <<<"$(e2e_capture_colors)"
#   cells_char ROW COLUMN          the cell's character ("" past a row's end)
#   cells_style ROW COLUMN         its style: "fg=F bg=B" and, where set,
#                                  " bold", " blink", " reverse", " acs"
#                                  (F and B are SGR numbers: 31, 94, 38;5;208;
#                                  "-" for the terminal's default)
#   cells_text ROW                 the row's characters, trailing blanks removed
#
# Characters of the line-drawing set (after SO) are given as their letters
# (q, x, l ...), as tmux captures them, with the style " acs".

declare -A CELLS_CHAR=()
declare -A CELLS_STYLE=()

# Applies one SGR parameter list to the style variables of cells_read.
cells_apply_sgr() {
    local IFS=';'
    local -a codes=($1)
    [ ${#codes[@]} -gt 0 ] || codes=(0)
    local i=0
    while [ $i -lt ${#codes[@]} ]; do
        local code=${codes[$i]:-0}
        case $code in
            0) fg=-; bg=-; bold=""; blink=""; reverse="" ;;
            1) bold=" bold" ;;
            5) blink=" blink" ;;
            7) reverse=" reverse" ;;
            22) bold="" ;;
            25) blink="" ;;
            27) reverse="" ;;
            3[0-7] | 9[0-7]) fg=$code ;;
            39) fg=- ;;
            4[0-7] | 10[0-7]) bg=$code ;;
            49) bg=- ;;
            38 | 48)
                local value="$code;${codes[$((i + 1))]};${codes[$((i + 2))]}"
                [ "$code" = 38 ] && fg=$value || bg=$value
                i=$((i + 2)) ;;
        esac
        i=$((i + 1))
    done
}

cells_read() {
    CELLS_CHAR=()
    CELLS_STYLE=()
    local fg=- bg=- bold="" blink="" reverse="" acs=""
    local row=0 line
    local esc=$'\e' so=$'\x0e' si=$'\x0f'
    while IFS= read -r line; do
        local column=0 i=0 length=${#line}
        while [ $i -lt $length ]; do
            local c=${line:$i:1}
            if [ "$c" = "$esc" ]; then
                local rest=${line:$((i + 1))}
                if [[ $rest =~ ^\[([0-9:\;]*)([@-~]) ]]; then
                    [ "${BASH_REMATCH[2]}" = m ] && cells_apply_sgr "${BASH_REMATCH[1]//:/;}"
                    i=$((i + 1 + ${#BASH_REMATCH[0]}))
                elif [[ $rest =~ ^[\(\)][0B] ]]; then
                    [ "${rest:1:1}" = 0 ] && acs=" acs" || acs=""
                    i=$((i + 3))
                else
                    i=$((i + 2))
                fi
                continue
            fi
            if [ "$c" = "$so" ]; then acs=" acs"; i=$((i + 1)); continue; fi
            if [ "$c" = "$si" ]; then acs=""; i=$((i + 1)); continue; fi
            CELLS_CHAR[$row,$column]=$c
            CELLS_STYLE[$row,$column]="fg=$fg bg=$bg$bold$blink$reverse$acs"
            column=$((column + 1))
            i=$((i + 1))
        done
        row=$((row + 1))
    done
}

cells_char() { printf '%s' "${CELLS_CHAR[$1,$2]}"; }
cells_style() { printf '%s' "${CELLS_STYLE[$1,$2]}"; }

cells_text() {
    local column=0 text=""
    while [ -n "${CELLS_CHAR[$1,$column]+set}" ]; do
        text+=${CELLS_CHAR[$1,$column]}
        column=$((column + 1))
    done
    printf '%s' "${text%"${text##*[! ]}"}"
}

# The code page 437 glyphs as a UTF-8 terminal shows them, 32 to a row (byte 0
# and the blank show as blanks, 255 as a no-break space). Source it, then
# cp437_glyphs FIRST COUNT prints the glyphs of the bytes FIRST..FIRST+COUNT-1.
CP437_ROWS=(
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    ' !"#$%&'"'"'()*+,-./0123456789:;<=>?'
    '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_'
    '`abcdefghijklmnopqrstuvwxyz{|}~⌂'
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ "
)

cp437_glyphs() {
    local all
    all=$(printf '%s' "${CP437_ROWS[@]}")
    printf '%s' "${all:$1:$2}"
}

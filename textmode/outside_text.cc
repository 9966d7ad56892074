#include "textmode/outside_text.h"

#include <langinfo.h>

#include <cstdint>
#include <cstring>

#include "textmode/cp437.h"

namespace textmode {
namespace {

// The length of the printable character at the start of `text`, or 0 for a
// byte that must be escaped.
std::size_t printable_length(std::string_view text, bool utf8) {
    const auto byte = static_cast<std::uint8_t>(text[0]);
    if (byte < 0x80) return byte >= 0x20 && byte != 0x7F ? 1 : 0;
    if (!utf8) return 0;
    const auto decoded = cp437::decode_utf8(text, 0);
    const bool c1 = decoded && decoded->ch < 0xA0;
    return decoded && !c1 ? decoded->size : 0;
}

bool all_printable(std::string_view text, bool utf8) {
    for (std::size_t length; !text.empty(); text.remove_prefix(length))
        if ((length = printable_length(text, utf8)) == 0) return false;
    return true;
}

// The text up to the bound, not cutting a character in two.
std::string_view cut(std::string_view text, bool utf8) {
    if (text.size() <= outside_text_bound) return text;
    std::size_t end = outside_text_bound;
    while (utf8 && end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void append_escape(std::string& out, std::uint8_t byte) {
    static constexpr std::string_view letters = "abtnvfr";   // the bytes 7 to 13
    out += '\\';
    if (byte >= 7 && byte <= 13) {
        out += letters[byte - 7];
        return;
    }
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// 'printable'$'\ooo''printable': runs of printable text in single quotes, a
// quote in them as '\'', each run of other bytes as $'...'.
std::string shell_quoted(std::string_view text, bool utf8) {
    std::string out;
    bool in_quotes = false, in_escapes = false;
    for (std::size_t length; !text.empty(); text.remove_prefix(length)) {
        length = printable_length(text, utf8);
        if (length == 0) {
            if (in_quotes) out += '\'';
            if (!in_escapes) out += "$'";
            in_quotes = false;
            in_escapes = true;
            append_escape(out, static_cast<std::uint8_t>(text[0]));
            length = 1;
            continue;
        }
        if (in_escapes) out += '\'';
        in_escapes = false;
        if (text[0] == '\'') {
            if (in_quotes) out += '\'';
            out += "\\'";
            in_quotes = false;
            continue;
        }
        if (!in_quotes) out += '\'';
        in_quotes = true;
        out.append(text.substr(0, length));
    }
    if (in_quotes || in_escapes) out += '\'';
    return out;
}

std::string named(std::string_view text, bool utf8, bool quote_plain) {
    const std::string_view kept = cut(text, utf8);
    std::string out;
    if (!all_printable(kept, utf8))
        out = shell_quoted(kept, utf8);
    else if (!quote_plain)
        out = kept;
    else   // a quote inside is written as the shell reads it
        out = kept.find('\'') == std::string_view::npos ? "'" + std::string(kept) + "'" : shell_quoted(kept, utf8);
    if (kept.size() < text.size()) out += "...";
    return out;
}

}  // namespace

bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

std::string escaped(std::string_view text, bool utf8) { return named(text, utf8, false); }
std::string escaped(std::string_view text) { return escaped(text, locale_is_utf8()); }

std::string quoted(std::string_view text, bool utf8) { return named(text, utf8, true); }
std::string quoted(std::string_view text) { return quoted(text, locale_is_utf8()); }

}  // namespace textmode

// Text from outside the program (a file name, an argument, a text of the
// message file) as a message on stdout or stderr names it. Such text may hold
// any byte; written raw, an ESC or a line end in it would act on the terminal
// or forge a line. Text with a control byte (C0, DEL, and under a UTF-8
// locale C1 and bytes that are not UTF-8; under another locale any byte past
// ASCII) is written in the shell's quoting, as the core utilities name such
// files: 'f'$'\033'']0;pwned'$'\a''.fdb', which a shell reads back as the
// name. Text longer than `outside_text_bound` bytes is cut there and "..."
// follows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textmode {

inline constexpr std::size_t outside_text_bound = 256;

// True when the locale the program has set (LC_CTYPE) is UTF-8.
bool locale_is_utf8();

// The text as it is when it holds no control byte, else in the shell's quoting.
std::string escaped(std::string_view text, bool utf8);
std::string escaped(std::string_view text);   // for the locale set

// The text in single quotes ('name'), or in the shell's quoting, which quotes it too.
std::string quoted(std::string_view text, bool utf8);
std::string quoted(std::string_view text);   // for the locale set

}  // namespace textmode

// The full-screen text editor.
//
// Layout: the text stands in a framed window of its own (window
// editor_window_number, white on blue), the first header centred in its top
// frame line and the second centred in its bottom frame line. When the caller
// has opened a strip at the bottom of the screen (a full-width current window
// reaching row 24 with at least two interior rows, as the repair path's window
// on rows 21-24), the editor's window covers the rows above it and the message
// and the status line stand in the strip's first and last interior rows. Else
// the editor's window covers rows 0-22, the message is on row 23 and the
// status line on row 24. The status line shows the line, the column, the mode
// (Insert, Overwrite or Read only) and whether the text was changed. On return
// the screen is as it was before the editor started.
//
// Keys: the viewer's cursor keys (see view_text.h); typing any code page 437
// character from 32 to 255; Enter, Backspace (and Ctrl-Backspace), Del, Tab,
// Ins (insert or overwrite); F1 shows the help file (or where it was looked
// for); F10 ends with status 0
// (once the caller's save, where there is one, succeeded);
// Esc ends with status 1, asking first whether to abandon the changes when the
// text was changed (Y abandons, any other key goes back to editing); Esc at
// the notice of a terminal too small ends it so, without the question. Control
// characters 1-31 other than these keys do nothing, Ctrl-Z included: a typed
// character of that range cannot be told apart from a Ctrl key.
//
// Flags: edit 0 makes the text read-only; indent 1 starts a new line with the
// indent of the line before; insert 1 starts in insert mode, 0 in overwrite;
// text mode 1 makes Tab insert blanks up to the next multiple of 8 and moves a
// word typed past the right edge to a new line, text mode 0 (plain) inserts a
// TAB byte and never breaks a line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelvoran/screen/windows.h"
#include "textmode/terminal.h"

namespace kelvoran::screen {

inline constexpr int editor_window_number = 110;
inline constexpr int editor_help_window_number = 111;
inline constexpr int editor_strip_window_number = 112;

inline constexpr int edit_status_done = 0;       // ended with F10
inline constexpr int edit_status_abandoned = 1;  // ended with Esc

struct EditResult {
    std::string text;        // the edited text; after Esc the text as given
    std::size_t end_offset;  // the cursor's offset when the editor ended
    int status;              // edit_status_done or edit_status_abandoned
};

// Called at F10 with the edited text: no value when it was saved; else why
// not, which the editor then shows in its message row ("Not saved - why")
// and goes on with the text and the cursor as they were, so that the cause
// can be mended and F10 pressed again, or the editor left with Esc.
using SaveText = std::function<std::optional<std::string>(const std::string& text)>;

// A terminating signal that ended the editor: `changed` tells whether the
// text held changes that no F10 saved. Caught as a TerminalSignal, it ends
// the run as anywhere else.
struct EditInterrupted : textmode::TerminalSignal {
    bool changed = false;
};

// `text` has single LF line ends; `start_offset` counts its bytes. On each
// F1 the help file is read from the first of `help_files` that can be read;
// where none can, the help window names each place and why.
EditResult edit_text(Windows& windows, std::string_view text, std::string_view first_header,
                     std::string_view second_header, std::string_view message,
                     std::size_t start_offset, const std::vector<std::filesystem::path>& help_files,
                     bool edit, bool indent, bool insert, bool text_mode, const SaveText& save = {});

}  // namespace kelvoran::screen

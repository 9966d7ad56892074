// The read-only text viewer: shows a text of any size in the current
// window's interior until F10 or Esc, and never changes it.
//
// Keys: the arrows move the cursor (Left and Right scroll a long line
// sideways once the cursor reaches the edge), Home and End go to the line's
// start and end, PgUp and PgDn by a page, Ctrl-Home and Ctrl-End to the start
// and end of the text, Ctrl-Left and Ctrl-Right by word. Every other key,
// Ctrl-Z included, does nothing. The cursor's line and column stand in the
// window's bottom frame line (in an unframed window, in its last row).
#pragma once

#include <string_view>

#include "kelvoran/screen/windows.h"
#include "kelvoran/system/text_source.h"

namespace kelvoran::screen {

void view_text(Windows& windows, std::string_view text);
// The same on a text that is read as it is shown, such as a large file.
void view_text(Windows& windows, const system::TextSource& text);

}  // namespace kelvoran::screen

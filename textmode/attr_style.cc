#include "textmode/attr_style.h"

namespace textmode {

TerminalStyle terminal_style(std::uint8_t attr, int colours) {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;
    const bool bright = foreground >= 8;
    TerminalStyle style;
    style.blink = (attr & 0x80) != 0;
    if (colours < 8) {
        style.bold = bright;
        style.reverse = background != 0;   // keeps highlights and bars visible
        return style;
    }
    style.background = ansi_colours[background];
    style.foreground = ansi_colours[foreground & 7];
    if (bright && colours >= 16) {
        style.foreground += 8;
    } else {
        style.bold = bright;
    }
    return style;
}

}  // namespace textmode

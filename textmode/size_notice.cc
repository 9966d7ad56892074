#include "textmode/size_notice.h"

#include <sstream>
#include <utility>

#include "textmode/dos_keys.h"
#include "textmode/screen.h"
#include "textmode/terminal.h"

namespace textmode {

bool too_small(int columns, int rows) { return columns < Screen::columns || rows < Screen::rows; }

std::vector<std::string> size_notice(std::string_view program_name, int columns, int rows) {
    const std::string text = std::string{program_name} + " needs " + std::to_string(Screen::columns) +
                             "x" + std::to_string(Screen::rows) + "; this terminal is " +
                             std::to_string(columns) + "x" + std::to_string(rows) +
                             ".\nMake the window larger, or press Esc to quit.";
    // Each sentence on a line of its own, wrapped at blanks to the width.
    std::vector<std::string> lines;
    std::istringstream sentences{text};
    for (std::string sentence; std::getline(sentences, sentence);) {
        std::istringstream words{sentence};
        std::string line;
        for (std::string word; words >> word;) {
            if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
                lines.push_back(std::exchange(line, {}));
            }
            line += (line.empty() ? "" : " ") + word;
        }
        lines.push_back(line);
    }
    for (std::string& line : lines)
        if (columns >= 0 && static_cast<int>(line.size()) > columns) line.resize(static_cast<std::size_t>(columns));
    return lines;
}

bool NoticeKeys::passes(std::uint8_t byte) {
    if (std::exchange(scan_code_next_, false)) return false;
    if (byte == 0) {
        scan_code_next_ = true;
        return false;
    }
    if (byte == dos::esc) throw QuitRequested{};
    return byte == break_key_;
}

}  // namespace textmode

// What the viewer and the editor's movement read of a text: its bytes, its
// size and where its lines start and end. Line ends are single LF bytes. The
// editor's GapBuffer is one such text; a viewer may be given another that
// never holds the whole text at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kelvoran::system {

class TextSource {
public:
    virtual ~TextSource() = default;

    virtual std::size_t size() const = 0;
    // pos < size(), for a text that can tell it without knowing its size:
    // one still being read answers for the part read so far at once.
    virtual bool has(std::size_t pos) const = 0;
    virtual char at(std::size_t pos) const = 0;  // pos < size()
    char operator[](std::size_t pos) const { return at(pos); }
    // Number of lines: line ends plus one (an empty text has one empty line).
    virtual std::size_t lines() const = 0;
    // The offset of the first byte of the line that holds pos.
    virtual std::size_t line_start(std::size_t pos) const = 0;
    // The offset of the LF that ends the line holding pos, or size() on the last line.
    virtual std::size_t line_end(std::size_t pos) const = 0;
    // Line ends in [from, to).
    virtual std::size_t count_line_ends(std::size_t from, std::size_t to) const = 0;
    // For a text still being read: its last `count` lines, from the start of
    // the first of them to the end, when they can be had now and begin past
    // all that could be read so far without waiting; otherwise none. A viewer
    // shows the end of a large file this way before its size is known.
    virtual std::optional<std::string> last_lines_ahead(std::size_t /*count*/) const { return std::nullopt; }

protected:
    TextSource() = default;
    TextSource(const TextSource&) = default;
    TextSource& operator=(const TextSource&) = default;
};

}  // namespace kelvoran::system

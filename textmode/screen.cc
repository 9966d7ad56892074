#include "textmode/screen.h"

#include "textmode/cp437.h"

namespace textmode {

void Screen::put(int row, int column, std::uint8_t ch, std::uint8_t attr) {
    if (contains(row, column)) at(row, column) = Cell{ch, attr};
}

void Screen::fill(Cell cell) { cells_.fill(cell); }

std::string Screen::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && contains(row, c); ++c)
        out += static_cast<char>(at(row, c).ch);
    return out;
}

std::string Screen::utf8_text(int row, int column, int length) const {
    return cp437::to_utf8(text(row, column, length));
}

std::string Screen::row_utf8(int row) const {
    std::string line = text(row, 0, columns);
    line.erase(line.find_last_not_of(' ') + 1);
    return cp437::to_utf8(line);
}

std::string Screen::all_text() const {
    std::string all;
    for (int row = 0; row < rows; ++row) all += text(row, 0, columns) + '\n';
    return all;
}

}  // namespace textmode

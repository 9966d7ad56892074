#include "textmode/line_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace textmode {
namespace {

const LineDrawing* find_drawing(int byte) {
    const auto found = std::ranges::find(line_drawings, byte, &LineDrawing::cp437);
    return found == std::end(line_drawings) ? nullptr : &*found;
}

TEST(LineDrawing, EveryBoxCharacterHasALineOfItsShape) {
    for (int byte = 0xB3; byte <= 0xDA; ++byte) EXPECT_NE(find_drawing(byte), nullptr) << byte;
    EXPECT_EQ(find_drawing(0xC9)->acs_letter, 'l');   // ╔ as ┌
    EXPECT_EQ(find_drawing(0xBC)->acs_letter, 'j');   // ╝ as ┘
    EXPECT_EQ(find_drawing(0xCD)->acs_letter, 'q');   // ═ as ─
    EXPECT_EQ(find_drawing(0xBA)->acs_letter, 'x');   // ║ as │
    EXPECT_EQ(find_drawing('A'), nullptr);
}

TEST(LineDrawing, NoCharacterIsListedTwice) {
    for (const auto& drawing : line_drawings)
        EXPECT_EQ(std::ranges::count(line_drawings, drawing.cp437, &LineDrawing::cp437), 1)
            << int(drawing.cp437);
}

}  // namespace
}  // namespace textmode

#include "textmode/screen.h"

#include <gtest/gtest.h>

namespace textmode {
namespace {

TEST(Screen, StartsBlankLightGreyOnBlack) {
    Screen screen;
    EXPECT_EQ(screen.at(0, 0), (Cell{' ', 0x07}));
    EXPECT_EQ(screen.at(24, 79), (Cell{' ', 0x07}));
}

TEST(Screen, PutIgnoresCellsOffTheScreen) {
    Screen screen;
    const Screen before = screen;
    screen.put(25, 0, 'x', 0x1F);
    screen.put(0, 80, 'x', 0x1F);
    screen.put(-1, 3, 'x', 0x1F);
    EXPECT_EQ(screen, before);
    screen.put(24, 79, 'x', 0x1F);
    EXPECT_EQ(screen.at(24, 79), (Cell{'x', 0x1F}));
}

TEST(Screen, TextReadsBytesAndUtf8) {
    Screen screen;
    screen.put(3, 10, 201, 26);
    screen.put(3, 11, 205, 26);
    screen.put(3, 12, 'A', 26);
    EXPECT_EQ(screen.text(3, 10, 3), "\xC9\xCD" "A");
    EXPECT_EQ(screen.utf8_text(3, 10, 3), "╔═A");
    EXPECT_EQ(screen.text(3, 78, 5), "  ");   // cut at the right edge
    EXPECT_EQ(screen.row_utf8(3), "          ╔═A");
}

}  // namespace
}  // namespace textmode

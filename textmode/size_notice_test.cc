#include "textmode/size_notice.h"

#include <gtest/gtest.h>

#include "textmode/dos_keys.h"
#include "textmode/terminal.h"

namespace textmode {
namespace {

using Lines = std::vector<std::string>;

TEST(SizeNotice, NamesBothSizesAndHowToGoOn) {
    EXPECT_EQ(size_notice("kelvoran", 80, 24),
              (Lines{"kelvoran needs 80x25; this terminal is 80x24.",
                     "Make the window larger, or press Esc to quit."}));
}

TEST(SizeNotice, WrapsAtBlanksToANarrowTerminal) {
    EXPECT_EQ(size_notice("catalog", 30, 10),
              (Lines{"catalog needs 80x25; this", "terminal is 30x10.", "Make the window larger, or",
                     "press Esc to quit."}));
    EXPECT_EQ(size_notice("catalog", 5, 3)[0], "catal");   // a word longer than the width is cut
}

// A sentence exactly as wide as the terminal stays on one line.
TEST(SizeNotice, ALineThatFillsTheWidthIsNotWrapped) {
    const std::string first = "kelvoran needs 80x25; this terminal is 45x10.";
    ASSERT_EQ(first.size(), 45u);
    EXPECT_EQ(size_notice("kelvoran", 45, 10)[0], first);
    EXPECT_EQ(size_notice("kelvoran", 44, 10)[0], "kelvoran needs 80x25; this terminal is");
}

TEST(NoticeKeys, EscQuitsTheBreakKeyPassesAndTheRestIsDropped) {
    NoticeKeys keys;
    EXPECT_FALSE(keys.passes('a'));
    EXPECT_FALSE(keys.passes(dos::ctrl_c));   // no break key: Ctrl-C is a key like any other
    EXPECT_FALSE(keys.passes(dos::enter));
    EXPECT_THROW(keys.passes(dos::esc), QuitRequested);
    keys.set_break_key(dos::ctrl_c);
    EXPECT_TRUE(keys.passes(dos::ctrl_c));
    EXPECT_FALSE(keys.passes('c'));
}

TEST(NoticeKeys, AScanCodeIsDroppedWithItsZeroWhateverItsValue) {
    NoticeKeys keys;
    keys.set_break_key(dos::ctrl_c);
    for (std::uint8_t scan : {dos::scan::f1, dos::esc, dos::ctrl_c}) {
        EXPECT_FALSE(keys.passes(0));
        EXPECT_FALSE(keys.passes(scan)) << int{scan};
    }
    EXPECT_THROW(keys.passes(dos::esc), QuitRequested);
}

}  // namespace
}  // namespace textmode

#include "textmode/outside_text.h"

#include <gtest/gtest.h>

#include <string>

namespace textmode {
namespace {

struct Case {
    std::string text;
    bool utf8;
    std::string escaped;
    std::string quoted;
};

const Case cases[] = {
    {"kelvoran.fdb", true, "kelvoran.fdb", "'kelvoran.fdb'"},
    {"a dir/my file.fdb", true, "a dir/my file.fdb", "'a dir/my file.fdb'"},
    {"f\x1b]0;pwned\a.fdb", true, "'f'$'\\033'']0;pwned'$'\\a''.fdb'", "'f'$'\\033'']0;pwned'$'\\a''.fdb'"},
    {"one\ntwo", true, "'one'$'\\n''two'", "'one'$'\\n''two'"},
    {"\x1b[2J", true, "$'\\033''[2J'", "$'\\033''[2J'"},
    {"tab\t", true, "'tab'$'\\t'", "'tab'$'\\t'"},
    {"del\x7f", true, "'del'$'\\177'", "'del'$'\\177'"},
    {"P\xc3\xa9l\xc3\xa9", true, "P\xc3\xa9l\xc3\xa9", "'P\xc3\xa9l\xc3\xa9'"},                // UTF-8 shows as it is
    {"P\xc3\xa9l\xc3\xa9", false, "'P'$'\\303\\251''l'$'\\303\\251'", "'P'$'\\303\\251''l'$'\\303\\251'"},
    {"c1\xc2\x9b", true, "'c1'$'\\302\\233'", "'c1'$'\\302\\233'"},                       // CSI as C1
    {"bad\x80\xff", true, "'bad'$'\\200\\377'", "'bad'$'\\200\\377'"},                  // not UTF-8
    {"-\x80", true, "'-'$'\\200'", "'-'$'\\200'"},
    {"it's\x07", true, "'it'\\''s'$'\\a'", "'it'\\''s'$'\\a'"},
    {"it's", true, "it's", "'it'\\''s'"},
};

TEST(OutsideText, ControlBytesAreWrittenInTheShellsQuoting) {
    for (const Case& c : cases) {
        EXPECT_EQ(escaped(c.text, c.utf8), c.escaped) << c.escaped;
        EXPECT_EQ(quoted(c.text, c.utf8), c.quoted) << c.quoted;
    }
}

TEST(OutsideText, NoControlByteIsLeftInAnyByteString) {
    for (int byte = 0; byte < 256; ++byte)
        for (const bool utf8 : {true, false}) {
            const std::string text = "x" + std::string(1, static_cast<char>(byte)) + "\xc2\x85" + "y";
            for (const unsigned char c : escaped(text, utf8)) {
                EXPECT_TRUE(c >= 0x20 && c != 0x7f) << byte;
                if (!utf8) {
                    EXPECT_LT(c, 0x80) << byte;
                }
            }
        }
}

TEST(OutsideText, ALongTextIsCutWithAnEllipsis) {
    const std::string long_text(131000, 'a');
    EXPECT_EQ(escaped(long_text, true), std::string(outside_text_bound, 'a') + "...");
    EXPECT_EQ(quoted(long_text, true), "'" + std::string(outside_text_bound, 'a') + "'...");
    // A character is not cut in two.
    std::string accents = "a";
    for (int i = 0; i < 200; ++i) accents += "\xc3\xa9";
    const std::string cut = escaped(accents, true);
    EXPECT_EQ(cut.size(), 1 + 2 * 127 + 3);
    EXPECT_TRUE(cut.ends_with("\xc3\xa9..."));
}

}  // namespace
}  // namespace textmode

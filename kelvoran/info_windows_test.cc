// Help, Scroll and User Support in whole runs, read back from the screen.
#include "kelvoran/info_windows.h"

#include <gtest/gtest.h>

#include "kelvoran/test_run.h"
#include "textmode/dos_keys.h"

namespace kelvoran {
namespace {

using testing::KelvoranRun;
using textmode::dos::extended;
namespace scan = textmode::dos::scan;

const char* const help_rows[23] = {
    "",
    " This is a program which allows you to ask questions to a database of people",
    " in  history.  The database contains the following information:",
    "",
    " Information about famous people:",
    "   date of birth [if available]",
    "   date of death [if available]",
    "   contribution to civilization",
    "",
    " You can retrieve any of this information by using natural language.  For",
    " example, try entering, ",
    "",
    "    Who is Brunk                               show me Halvic",
    "",
    " Note that names are upper-case/lower case sensitive so that entries such",
    " as Show BRUNK or Show halvic will not work.  'Show' is not case sensitive.",
    "",
    " With care, you may modify the Kelvoran database; be alert to data structures",
    " rigors.",
    "",
    " Future upgrades of this program are expected to have an improved language",
    " interface as well as information on events and dates.",
    "",
};

void expect_blank_but_banner(const textmode::Screen& seen) {
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            const bool banner_or_menu = c >= 31 && c <= 47 && (r <= 14 || r >= 18);
            if (!banner_or_menu) {
                ASSERT_EQ(seen.at(r, c), (textmode::Cell{' ', 0})) << r << "," << c;
            }
        }
    }
}

TEST(ShowHelp, WritesEveryRowExactlyInAFullScreenWindow) {
    KelvoranRun run("h \x1b");
    EXPECT_EQ(run.program.run().status, 0);
    const textmode::Screen& seen = run.terminal.presented(1);
    EXPECT_EQ(seen.utf8_text(0, 0, 2), "╔═");
    EXPECT_EQ(seen.utf8_text(0, 36, 8), "═ Help ═");
    EXPECT_EQ(seen.utf8_text(24, 0, 1), "╚");
    for (int r = 0; r < 23; ++r) {
        std::string expected = help_rows[r];
        expected.resize(78, ' ');
        EXPECT_EQ(seen.text(1 + r, 1, 78), expected) << "interior row " << r;
    }
    EXPECT_EQ(seen.at(13, 5).attr, 31);
    EXPECT_EQ(seen.at(0, 10).attr, 26);
    // The key leaves a blank screen; the next turn draws the banner and menu on it.
    expect_blank_but_banner(run.terminal.presented(2));
}

TEST(ShowUserSupport, StandsFromRow2AndLeavesABlankScreen) {
    KelvoranRun run("u \x1b");
    EXPECT_EQ(run.program.run().status, 0);
    const textmode::Screen& seen = run.terminal.presented(1);
    EXPECT_EQ(seen.utf8_text(2, 26, 29), "═ Public Domain / ShareWare ═");
    EXPECT_EQ(seen.utf8_text(2, 0, 1), "╔");
    EXPECT_EQ(seen.utf8_text(23, 79, 1), "╝");
    EXPECT_EQ(seen.at(1, 5).attr, 0);
    EXPECT_EQ(seen.text(7, 1, 72),
              "  For those who make regular use of the product we ask for your support ");
    EXPECT_EQ(seen.text(10, 1, 63),
              "  and enable us to send to you information on program updates. ");
    EXPECT_EQ(seen.text(14, 1, 20), "  Tavelmont Software");
    EXPECT_EQ(seen.cursor_row(), 22);   // interior row 19
    EXPECT_EQ(seen.cursor_column(), 1);
    expect_blank_but_banner(run.terminal.presented(2));
}

TEST(ShowUserSupport, CtrlZLeavesTheNoticeAsTheNewestWindow19) {
    // Given up at Ctrl-Z, the notice stays; Help then clears only its interior.
    KelvoranRun run("u\x1ah \x1b");
    EXPECT_EQ(run.program.run().status, 0);
    const textmode::Screen& after_help = run.terminal.presented(4);
    EXPECT_EQ(after_help.at(5, 5), (textmode::Cell{' ', 31}));   // the notice's interior
    EXPECT_EQ(after_help.text(2, 1, 10), " This is a");           // the help text above it stays
}

TEST(ShowDataFile, ShowsTheFileInTheViewerAndLeavesABlankScreen) {
    KelvoranRun run("s\x1b\x1b");
    EXPECT_EQ(run.program.run().status, 0);
    const textmode::Screen& seen = run.terminal.presented(1);
    EXPECT_EQ(seen.utf8_text(0, 35, 10), "═ Scroll ═");
    EXPECT_EQ(seen.text(1, 1, 20), "person(\"Halvic\",\"Ana");
    EXPECT_EQ(seen.text(2, 1, 15), "person(\"Brunk\",");
    expect_blank_but_banner(run.terminal.presented(2));
}

TEST(ShowDataFile, AFileGoneSinceStartUpEndsTheProgramWithItsError) {
    KelvoranRun run("s");
    run.terminal.on_wait([&](std::size_t) { std::filesystem::remove(run.dir.path() / "kelvoran.fdb"); });
    const Outcome outcome = run.program.run();
    EXPECT_EQ(outcome.status, 1028);
    EXPECT_EQ(outcome.report, "kelvoran: kelvoran.fdb: No such file or directory (error 1028)");
}

TEST(ShowHelp, AKeyWithoutACharacterIsHalfReadAndItsCodeActsInTheMenu) {
    // Up (72, 'H') opens Help again; Del (83, 'S') the viewer; Shift-F5 (88, 'X')
    // the farewell; Down (80, 'P') does nothing.
    {
        KelvoranRun run("h" + extended(scan::up) + " \x1b");
        EXPECT_EQ(run.program.run().status, 0);
        EXPECT_EQ(run.terminal.presented(3).utf8_text(0, 36, 8), "═ Help ═");
    }
    {
        KelvoranRun run("h" + extended(scan::del) + "\x1b\x1b");
        EXPECT_EQ(run.program.run().status, 0);
        EXPECT_EQ(run.terminal.presented(3).utf8_text(0, 35, 10), "═ Scroll ═");
    }
    {
        KelvoranRun run("h" + extended(88) + "q");
        EXPECT_EQ(run.program.run().status, 0);
        EXPECT_EQ(run.terminal.presented(3).utf8_text(22, 56, 24), "╔════ we're history ═══╗");
    }
    {
        KelvoranRun run("h" + extended(scan::down) + "\x1b");
        EXPECT_EQ(run.program.run().status, 0);
        // 'P' did nothing: the menu waits again, on Tap Data Base.
        EXPECT_EQ(run.terminal.waits(), 4u);
        EXPECT_EQ(run.terminal.presented(3).text(21, 32, 15), " Tap Data Base ");
        EXPECT_EQ(run.terminal.presented(3).at(21, 32).attr, 121);
    }
}

}  // namespace
}  // namespace kelvoran

#include "kelvoran/persons/database_load.h"

#include <gtest/gtest.h>

#include "kelvoran/persons/test_files.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::persons {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

constexpr std::string_view halvic = R"(person("Halvic","Ana","1901","1977","Split","sample"))";
constexpr std::string_view brunk = R"(person("Brunk","Ole","1850","1920","Oslo","sample"))";

std::string lines(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const auto part : parts) (out += part) += "\r\n";
    return out;
}

struct Load {
    TempDir dir;
    textmode::ScriptedTerminal terminal;
    screen::Windows windows{terminal};
    PersonTable table;
    Load() { windows.make_window(19, 0, 0, "", 0, 0, 25, 80); }
    std::optional<LoadFailure> run(std::vector<fs::path> message_files = {}) {
        return load_person_file(windows, table, {dir.path(), std::move(message_files), {}});
    }
};

TEST(LoadPersonFile, LoadsBehindTheLoadingBoxThenCoversIt) {
    Load load;
    load.dir.write("kelvoran.fdb", lines({halvic, brunk}));
    EXPECT_EQ(load.run(), std::nullopt);
    EXPECT_EQ(load.table.size(), 2u);
    const textmode::Screen& during = load.terminal.shown();   // presented before the load
    EXPECT_EQ(during.utf8_text(22, 20, 39), "╒═════════════════════════════════════╕");
    EXPECT_EQ(during.utf8_text(23, 20, 39), "│ loading database file - please wait │");
    EXPECT_EQ(during.utf8_text(24, 20, 39), "╘═════════════════════════════════════╛");
    EXPECT_EQ(during.at(23, 22).attr, 159);
    EXPECT_EQ(during.at(23, 20).attr, 26);
    const textmode::Screen& after = load.windows.screen();
    for (int r = 22; r < 25; ++r)
        for (int c = 20; c < 59; ++c) ASSERT_EQ(after.at(r, c), (textmode::Cell{' ', 7}));
    EXPECT_EQ(load.windows.current_box().attr, 7);
}

TEST(LoadPersonFile, AMissingFileOpensNoBoxAndEndsWithOne) {
    Load load;
    const textmode::Screen before = load.windows.screen();
    const auto failure = load.run();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 1);
    EXPECT_EQ(failure->report, "kelvoran: kelvoran.fdb: no such file in the current directory");
    EXPECT_EQ(load.windows.screen(), before);
}

TEST(LoadPersonFile, AFileThatCannotBeOpenedTakesTheMissingFilePath) {
    Load load;
    fs::create_symlink(load.dir.path() / "nowhere", load.dir.path() / "KELVORAN.FDB");
    const auto failure = load.run();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 1);
    EXPECT_EQ(failure->report, "kelvoran: KELVORAN.FDB: No such file or directory");
}

TEST(LoadPersonFile, ASyntaxErrorWithoutMessagesIsReportedAndTheFileUntouched) {
    Load load;
    const std::string bytes = lines({halvic, R"(person("Brunk" ,"Ole"))"});
    load.dir.write("Kelvoran.fdb", bytes);
    const auto failure = load.run({load.dir.path() / "none.err"});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 1109);
    EXPECT_EQ(failure->report,
              "Kelvoran.fdb:2:16: comma or closing parenthesis expected (error 1109)");
    std::ifstream in(load.dir.path() / "Kelvoran.fdb", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_FALSE(fs::exists(load.dir.path() / "Kelvoran.BAK"));
}

TEST(LoadPersonFile, AReadErrorIsALoadErrorNeverASuccess) {
    Load load;
    fs::create_directory(load.dir.path() / "kelvoran.fdb");
    const auto failure = load.run();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, 1028);
    EXPECT_EQ(failure->report, "kelvoran: kelvoran.fdb: file cannot be read (error 1028)");
}

TEST(LoadPersonFile, AnEmptyDatabaseLoads) {
    Load load;
    load.dir.write("kelvoran.fdb", "");
    EXPECT_EQ(load.run(), std::nullopt);
    EXPECT_TRUE(load.table.empty());
}

}  // namespace
}  // namespace kelvoran::persons

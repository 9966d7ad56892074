// Tap Data Base in whole runs: the answers beside the banner and the menu,
// and every findable person of the shipped database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "kelvoran/answers/command_words.h"
#include "kelvoran/persons/person_table.h"
#include "kelvoran/test_run.h"

namespace kelvoran {
namespace {

using testing::KelvoranRun;
using testing::expect_banner;

std::string padded(std::string text) {
    text.resize(28, ' ');
    return text;
}

TEST(QueryFlow, BothAnswersStayBesideTheBannerAndTheMenu) {
    KelvoranRun run("tWho is Halvic\r Show Brunk\r \x1b");
    EXPECT_EQ(run.program.run().status, 0);
    EXPECT_EQ(run.terminal.waits(), 29u);
    const textmode::Screen& seen = run.terminal.presented(28);   // the menu after the action
    expect_banner(seen);
    EXPECT_EQ(seen.text(21, 32, 15), " Tap Data Base ");
    EXPECT_EQ(seen.at(21, 32).attr, 121);
    const std::pair<int, std::string> rows[] = {
        {7, "  Name : Halvic,"}, {9, "         Ana"}, {11, "  From : Split"},
        {13, " Dates : 1901 \x10 1977"}, {15, "   Job : sample"}};
    const std::pair<int, std::string> compare_rows[] = {
        {7, "  Name : Brunk,"}, {9, "         Ole"}, {11, "  From : Oslo"},
        {13, " Dates : 1850 \x10 1920"}, {15, "   Job : sample"}};
    for (const auto& [row, text] : rows) {
        EXPECT_EQ(seen.text(row + 1, 1, 28), padded(text)) << "left row " << row;
        EXPECT_EQ(seen.at(row + 1, 1).attr, 31);
    }
    for (const auto& [row, text] : compare_rows) {
        EXPECT_EQ(seen.text(row + 1, 50, 28), padded(text)) << "compare row " << row;
        EXPECT_EQ(seen.at(row + 1, 50).attr, 31);
    }
    EXPECT_EQ(seen.text(4, 1, 28), padded("  Who is Halvic"));
    EXPECT_EQ(seen.text(4, 50, 28), padded("  Show Brunk"));
}

// The build tree's copy of the shipped database, named by ctest.
std::filesystem::path shipped_database() {
    if (const char* data = std::getenv("TEST_DATA_DIR"))
        return std::filesystem::path(data) / "kelvoran.fdb";
    return "kelvoran.fdb";   // not set outside ctest
}

// Every surname that is one command word can be asked for, and shows the
// first record that has it.
TEST(QueryFlow, EveryOneWordSurnameOfTheShippedDatabaseIsFound) {
    const std::filesystem::path file = shipped_database();
    persons::PersonTable table;
    ASSERT_TRUE(persons::load_person_table(file, table).ok())
        << file << " (ctest sets SOURCE_DIR and TEST_DATA_DIR)";
    ASSERT_GT(table.size(), 0u);

    struct Expected {
        std::string surname, first_name;
    };
    std::map<std::size_t, Expected> answers;   // by the key wait of the answer
    std::set<std::string> asked;
    std::string keys;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const persons::PersonRecord record = table.record(i);
        if (split_words(record.surname) != WordList{record.surname}) continue;
        if (!asked.insert(record.surname).second) continue;   // only the first can be found
        keys += "tShow " + record.surname + "\r";
        answers[keys.size()] = {record.surname, record.first_name};
        keys += " \r";   // the key after the answer; nothing in the compare window
    }
    ASSERT_GT(answers.size(), table.size() / 2);

    KelvoranRun run(keys + "\x1b", persons::testing::read_bytes(file));
    run.terminal.keep_pictures(false);
    std::size_t checked = 0;
    run.terminal.on_wait([&](std::size_t wait) {
        const auto answer = answers.find(wait);
        if (answer == answers.end()) return;
        ++checked;
        const auto& [surname, first_name] = answer->second;
        const textmode::Screen& seen = run.terminal.last_wait();
        const std::string name_row = "  Name : " + surname + ",";
        if (name_row.size() <= 28) {
            EXPECT_EQ(seen.text(8, 1, 28), padded(name_row)) << surname;
        }
        EXPECT_EQ(seen.text(10, 1, 28), padded(("         " + first_name).substr(0, 28)))
            << surname;
    });
    EXPECT_EQ(run.program.run().status, 0);
    EXPECT_EQ(run.terminal.keys_left(), 0u);
    EXPECT_EQ(checked, answers.size());
}

}  // namespace
}  // namespace kelvoran

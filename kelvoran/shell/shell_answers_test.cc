#include "kelvoran/shell/shell_answers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace kelvoran {
namespace {

using persons::PersonRecord;
using persons::PersonTable;

// 0x82 is "é" in code page 437, 0x1B the escape character.
const PersonTable people = {
    {"Curie", "Marie", "7 Nov 1867", "4 Jul 1934", "Warsaw, Poland", "Physicist, chemist"},
    {"Halvic", "Ren\x82", "", "", "Split", "line\nbreak and \x1b[2J"},
    {"Curie", "Second", "", "", "", "never found"},
};

struct Streams {
    std::ostringstream out, err;
    ShellOutput output(Charset charset = Charset::utf8, bool json = false) { return {out, err, charset, json}; }
};

TEST(AskCommand, WritesTheRowsOfTheWindowsAnswer) {
    Streams run;
    EXPECT_EQ(ask_command(people, "Who is Curie", run.output()), status_found);
    EXPECT_EQ(run.out.str(),
              " Name : Curie,\n"
              "        Marie\n"
              " From : Warsaw, Poland\n"
              "Dates : 7 Nov 1867 \u25ba 4 Jul 1934\n"
              "  Job : Physicist, chemist\n");
    EXPECT_EQ(run.err.str(), "");
}

TEST(AskCommand, ShowsCodePage437AsTheTerminalDoes) {
    struct Case {
        Charset charset;
        std::string_view command;
        std::string_view out;
    };
    const Case cases[] = {
        {Charset::utf8, "TELL me about Halvic",
         " Name : Halvic,\n"
         "        Ren\u00e9\n"
         " From : Split\n"
         "Dates :  \u25ba\n"
         "  Job : line break and \u2190[2J\n"},
        {Charset::ascii, "show Halvic",
         " Name : Halvic,\n"
         "        Rene\n"
         " From : Split\n"
         "Dates :  >\n"
         "  Job : line break and <[2J\n"},
    };
    for (const Case& c : cases) {
        Streams run;
        EXPECT_EQ(ask_command(people, c.command, run.output(c.charset)), status_found) << c.command;
        EXPECT_EQ(run.out.str(), c.out) << c.command;
    }
}

// Terminals send UTF-8 whatever the locale says: under an ASCII locale a
// command that is UTF-8 is read as UTF-8, other bytes as code page 437.
TEST(AskCommand, AUtf8CommandIsReadAsUtf8UnderAnyLocale) {
    const PersonTable accented = {{"P\x82l\x82", "", "1940", "", "", ""}};
    for (const std::string_view command : {"Who is P\u00e9l\u00e9", "Who is P\x82l\x82"}) {
        Streams run;
        EXPECT_EQ(ask_command(accented, command, run.output(Charset::ascii)), status_found) << command;
        EXPECT_EQ(run.out.str().substr(0, 14), " Name : Pele,\n") << command;
    }
}

TEST(AskCommand, AbsentAndRefusedCommands) {
    struct Case {
        std::string_view command;
        int status;
        std::string_view out;
        std::string_view err;
    };
    const Case cases[] = {
        {"show curie", status_not_found, "That person is not in the database.\n", ""},
        {"Who is Curie?", status_not_found, "That person is not in the database.\n", ""},
        {"Show", status_not_found, "That person is not in the database.\n", ""},
        {"wh\u00f3 is Curie", status_found, " Name : Curie,\n", ""},
        {"Curie", status_trouble, "", "kelvoran: Keyword Curie unknown. You may want to refer to the Help window.\n"},
        {"SH\u00d6W Curie", status_trouble, "",
         "kelvoran: Keyword SH\u00d6W unknown. You may want to refer to the Help window.\n"},
        {"   ", status_trouble, "", "kelvoran: Keyword unknown. You may want to refer to the Help window.\n"},
    };
    for (const Case& c : cases) {
        Streams run;
        EXPECT_EQ(ask_command(people, c.command, run.output()), c.status) << c.command;
        EXPECT_EQ(run.out.str().substr(0, c.out.size()), c.out) << c.command;
        EXPECT_EQ(run.err.str(), c.err) << c.command;
    }
}

TEST(AskEachLine, AnswersInOrderWithTheWorstStatus) {
    Streams run;
    std::istringstream commands{"Who is Curie\r\nshow Nobody\nCurie\nshow Halvic\n"};
    EXPECT_EQ(ask_each_line(people, commands, run.output()), status_trouble);
    EXPECT_EQ(run.out.str(),
              " Name : Curie,\n        Marie\n From : Warsaw, Poland\nDates : 7 Nov 1867 \u25ba 4 Jul 1934\n"
              "  Job : Physicist, chemist\n"
              "\n"
              "That person is not in the database.\n"
              "\n"
              " Name : Halvic,\n        Ren\u00e9\n From : Split\nDates :  \u25ba\n  Job : line break and \u2190[2J\n");
    EXPECT_EQ(run.err.str(), "kelvoran: Keyword Curie unknown. You may want to refer to the Help window.\n");

    std::istringstream found_and_absent{"show Curie\nshow Nobody"};
    Streams second;
    EXPECT_EQ(ask_each_line(people, found_and_absent, second.output()), status_not_found);
}

TEST(AskEachLine, JsonIsOneArrayALine) {
    Streams run;
    std::istringstream commands{"show Halvic\nshow Nobody\nCurie\n"};
    EXPECT_EQ(ask_each_line(people, commands, run.output(Charset::ascii, true)), status_trouble);
    std::istringstream lines{run.out.str()};
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // UTF-8 whatever the locale, the line break kept as the character it is.
    EXPECT_EQ(nlohmann::json::parse(line),
              nlohmann::json::parse(R"([{"surname":"Halvic","first_name":"René","birth_date":"","death_date":"",
                                       "origin":"Split","job":"line\nbreak and ←[2J"}])"));
    EXPECT_EQ(line.find("\"surname\""), 2u) << "the fields in their record's order";
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "[]");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "[]");
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(ListRecords, OneLineARecordInTheOrderGiven) {
    Streams run;
    EXPECT_EQ(list_all_records(people, run.output()), status_found);
    EXPECT_EQ(run.out.str(),
              "Curie\tMarie\t7 Nov 1867 \u25ba 4 Jul 1934\tWarsaw, Poland\tPhysicist, chemist\n"
              "Halvic\tRen\u00e9\t \u25ba \tSplit\tline break and \u2190[2J\n"
              "Curie\tSecond\t \u25ba \t\tnever found\n");

    Streams some;
    const std::size_t order[] = {2, 0};
    EXPECT_EQ(list_records(people, order, some.output(Charset::utf8, true)), status_found);
    const nlohmann::json array = nlohmann::json::parse(some.out.str());
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0]["first_name"], "Second");
    EXPECT_EQ(array[1]["birth_date"], "7 Nov 1867");

    Streams none;
    EXPECT_EQ(list_records(people, {}, none.output(Charset::utf8, true)), status_not_found);
    EXPECT_EQ(none.out.str(), "[]\n");
}

}  // namespace
}  // namespace kelvoran

#include "kelvoran/shell/shell_answers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

// Input that comes in pieces, as from a pipe: a piece is there only once
// the one before has been read whole, and nothing tells that it is coming.
// Each time a reader has to wait for the next, `waiting` is called first.
class PiecesBuffer : public std::streambuf {
public:
    PiecesBuffer(std::vector<std::string> pieces, std::function<void()> waiting)
        : pieces_(std::move(pieces)), waiting_(std::move(waiting)) {}

protected:
    std::streamsize showmanyc() override { return 0; }   // not known to be there
    int_type underflow() override {
        if (next_ == pieces_.size()) return traits_type::eof();
        waiting_();
        std::string& piece = pieces_[next_++];
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return traits_type::to_int_type(piece[0]);
    }

private:
    std::vector<std::string> pieces_;
    std::function<void()> waiting_;
    std::size_t next_ = 0;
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

// A UTF-8 table is asked in UTF-8 under any locale, its texts written as
// stored; a name near one asked for is offered as the file holds it.
TEST(AskCommand, AUtf8TableIsAskedInUtf8) {
    PersonTable table{{"Dvo\u0159\u00e1k", "Anton\u00edn", "1841", "1904", "Nelahozeves", "Composer"},
                      {"G\u00f6del", "Kurt", "1906", "1978", "Brno", "Logician"}};
    table.set_encoding(textmode::Encoding::utf8);
    for (const Charset charset : {Charset::utf8, Charset::ascii}) {
        Streams run;
        EXPECT_EQ(ask_command(table, "Who is Dvo\u0159\u00e1k", run.output(charset)), status_found);
        EXPECT_EQ(run.out.str().substr(0, run.out.str().find('\n')),
                  charset == Charset::utf8 ? " Name : Dvo\u0159\u00e1k," : " Name : Dvorak,");
        Streams godel;
        EXPECT_EQ(ask_command(table, "tell me about G\u00f6del", godel.output(charset)), status_found);
    }
    Streams latin1;   // bytes that are not UTF-8 are read as code page 437: 0x94 is ö
    EXPECT_EQ(ask_command(table, "Who is G\x94" "del", latin1.output(Charset::ascii)), status_found);
    Streams near;
    EXPECT_EQ(ask_command(table, "Who is Dvorak", near.output(Charset::utf8, true)), status_not_found);
    EXPECT_EQ(near.err.str(), "kelvoran: did you mean Dvo\u0159\u00e1k?\n");
    EXPECT_EQ(near.out.str(), "{\"status\":\"not_found\",\"suggestions\":[\"Dvo\u0159\u00e1k\"]}\n");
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
        {"show curie", status_not_found, "That person is not in the database.\n", "kelvoran: did you mean Curie?\n"},
        {"Who is Curie?", status_not_found, "That person is not in the database.\n", "kelvoran: did you mean Curie?\n"},
        {"Who is Nobody", status_not_found, "That person is not in the database.\n", ""},
        {"Show", status_not_found, "That person is not in the database.\n", ""},
        {"wh\u00f3 is Curie", status_found, " Name : Curie,\n", ""},
        {"Curie", status_trouble, "Keyword Curie unknown. You may want to refer to the Help window.\n",
         "kelvoran: Keyword Curie unknown. You may want to refer to the Help window.\n"},
        {"SH\u00d6W Curie", status_trouble, "Keyword SH\u00d6W unknown. You may want to refer to the Help window.\n",
         "kelvoran: Keyword SH\u00d6W unknown. You may want to refer to the Help window.\n"},
        {"   ", status_trouble, "Keyword unknown. You may want to refer to the Help window.\n",
         "kelvoran: Keyword unknown. You may want to refer to the Help window.\n"},
    };
    for (const Case& c : cases) {
        Streams run;
        EXPECT_EQ(ask_command(people, c.command, run.output()), c.status) << c.command;
        EXPECT_EQ(run.out.str().substr(0, c.out.size()), c.out) << c.command;
        EXPECT_EQ(run.err.str(), c.err) << c.command;
    }
}

// A suggested name is cut past 256 bytes, as messages cut a name, never
// within a character; the JSON answer, which a program reads, holds it whole.
// Under a locale that cannot show a suggested name, it is written so that it
// can be typed back: its UTF-8 in the shell's quoting, not its ASCII stand-in.
TEST(AskCommand, ASuggestionTheLocaleCannotShowIsQuotedToTypeBack) {
    const PersonTable people = {{"Pel\x82", "", "", "", "", ""}, {"Peel", "", "", "", "", ""}};
    Streams ascii;
    EXPECT_EQ(ask_command(people, "Who is Pele", ascii.output(Charset::ascii)), status_not_found);
    EXPECT_EQ(ascii.err.str(), "kelvoran: did you mean 'Pel'$'\\303\\251' or Peel?\n");
    Streams utf8;
    ask_command(people, "Who is Pele", utf8.output());
    EXPECT_EQ(utf8.err.str(), "kelvoran: did you mean Pel\u00e9 or Peel?\n");
}

TEST(AskCommand, ALongSuggestedNameIsCutAsMessagesCutNames) {
    const std::string long_name(20'000, '\x82');   // é, two bytes of UTF-8 each
    const PersonTable long_names = {{long_name + "a", "", "", "", "", ""}};
    std::string shown, typed = "Who is ";
    for (int i = 0; i < 20'000; ++i) typed += "\u00e9";
    for (int i = 0; i < 128; ++i) shown += "\u00e9";
    const std::string question = typed + "b";
    Streams run;
    EXPECT_EQ(ask_command(long_names, question, run.output()), status_not_found);
    EXPECT_EQ(run.err.str(), "kelvoran: did you mean " + shown + "...?\n");
    Streams ascii;
    ask_command(long_names, question, ascii.output(Charset::ascii));
    // Where the locale cannot show it, the name's UTF-8 in the shell's quoting.
    std::string quoted = "$'";
    for (int i = 0; i < 128; ++i) quoted += "\\303\\251";
    EXPECT_EQ(ascii.err.str(), "kelvoran: did you mean " + quoted + "'...?\n");
    Streams json;
    ask_command(long_names, question, json.output(Charset::utf8, true));
    EXPECT_EQ(nlohmann::json::parse(json.out.str())["suggestions"][0].get<std::string>().size(), 2 * 20'000 + 1);
}

const std::string curie_rows =
    " Name : Curie,\n        Marie\n From : Warsaw, Poland\nDates : 7 Nov 1867 \u25ba 4 Jul 1934\n"
    "  Job : Physicist, chemist\n";

// Every line that is not blank has one result, in order, a blank line
// between them; stderr names the line of what it says.
TEST(AskEachLine, OneResultForEachLineInOrder) {
    Streams run;
    std::istringstream commands{"Who is Curie\r\n\nshow Nobody\nCurie\n  \t\nshow Halvic\nshow curie\n"};
    EXPECT_EQ(ask_each_line(people, commands, run.output()), status_trouble);
    EXPECT_EQ(run.out.str(),
              curie_rows +
              "\n"
              "That person is not in the database.\n"
              "\n"
              "Keyword Curie unknown. You may want to refer to the Help window.\n"
              "\n"
              " Name : Halvic,\n        Ren\u00e9\n From : Split\nDates :  \u25ba\n  Job : line break and \u2190[2J\n"
              "\n"
              "That person is not in the database.\n");
    EXPECT_EQ(run.err.str(),
              "kelvoran: -:4: Keyword Curie unknown. You may want to refer to the Help window.\n"
              "kelvoran: -:7: did you mean Curie?\n");
}

TEST(AskEachLine, StatusesAreTheWorstResultsAndABlankLineIsNone) {
    struct Case {
        std::string_view input;
        int status;
        std::string_view out_begins;
    };
    const Case cases[] = {
        {"show Curie\n", status_found, " Name : Curie,"},
        {"show Curie\n\n", status_found, " Name : Curie,"},
        {"\nshow Curie", status_found, " Name : Curie,"},
        {"show Curie\nshow Nobody", status_not_found, " Name : Curie,"},
        {"show Nobody\nshow Curie\n", status_not_found, "That person"},
        {"show Curie\nx\nshow Nobody\n", status_trouble, " Name : Curie,"},
        {"Curie\nshow Curie\n", status_trouble, "Keyword Curie unknown. You may want to refer to the Help window.\n\n Name"},
        {"", status_not_found, ""},
        {"\n \n\r\n", status_not_found, ""},
    };
    for (const Case& c : cases) {
        Streams run;
        std::istringstream commands{std::string(c.input)};
        EXPECT_EQ(ask_each_line(people, commands, run.output()), c.status) << c.input;
        EXPECT_TRUE(run.out.str().starts_with(c.out_begins)) << c.input << "\n" << run.out.str();
    }
}

TEST(AskEachLine, JsonIsOneObjectALineThatTellsTheResultsApart) {
    Streams run;
    std::istringstream commands{"show Halvic\n\nshow curie\nCurie\n"};
    EXPECT_EQ(ask_each_line(people, commands, run.output(Charset::ascii, true)), status_trouble);
    std::istringstream lines{run.out.str()};
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // UTF-8 whatever the locale, the line break kept as the character it is.
    EXPECT_EQ(nlohmann::json::parse(line), nlohmann::json::parse(R"({"line":1,"status":"found","record":
        {"surname":"Halvic","first_name":"René","birth_date":"","death_date":"","origin":"Split",
         "job":"line\nbreak and ←[2J"}})"));
    EXPECT_NE(line.find(R"("record":{"surname")"), std::string::npos) << "the fields in their record's order";
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line),
              nlohmann::json::parse(R"({"line":3,"status":"not_found","suggestions":["Curie"]})"));
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line), nlohmann::json::parse(R"({"line":4,"status":"refused",
        "message":"Keyword Curie unknown. You may want to refer to the Help window."})"));
    EXPECT_FALSE(std::getline(lines, line));

    Streams one;
    EXPECT_EQ(ask_command(people, "Who is Nobody", one.output(Charset::utf8, true)), status_not_found);
    EXPECT_EQ(one.out.str(), "{\"status\":\"not_found\",\"suggestions\":[]}\n");
}

// Output that is sent only when flushed, as standard output is.
class SentBuffer : public std::streambuf {
public:
    std::string sent;

protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) held_ += traits_type::to_char_type(ch);
        return traits_type::not_eof(ch);
    }
    int sync() override {
        sent += held_;
        held_.clear();
        return 0;
    }

private:
    std::string held_;
};

// Questions that come a piece at a time are answered as far as they have
// come: the answer to a whole line is sent before the rest is waited for,
// and a line cut between two pieces is one question.
TEST(AskEachLine, EachAnswerIsSentBeforeTheNextLineIsWaitedFor) {
    Streams run;
    SentBuffer sent;
    std::ostream out{&sent};
    std::vector<std::string> seen_when_waiting;
    PiecesBuffer pieces{{"show Curie\nshow Hal", "vic\n", "show Nobody\nshow Curie\n"},
                        [&] { seen_when_waiting.push_back(sent.sent); }};
    std::istream commands{&pieces};
    EXPECT_EQ(ask_each_line(people, commands, {out, run.err, Charset::utf8, false}), status_not_found);
    const std::string halvic_rows =
        " Name : Halvic,\n        Ren\u00e9\n From : Split\nDates :  \u25ba\n  Job : line break and \u2190[2J\n";
    ASSERT_EQ(seen_when_waiting.size(), 3u);
    EXPECT_EQ(seen_when_waiting[0], "");
    EXPECT_EQ(seen_when_waiting[1], curie_rows);
    EXPECT_EQ(seen_when_waiting[2], curie_rows + "\n" + halvic_rows);
    EXPECT_EQ(sent.sent, curie_rows + "\n" + halvic_rows + "\nThat person is not in the database.\n\n" + curie_rows);
}

// Many misses in a run are looked up on threads: what is written, and in
// what order, is what answering one question at a time writes.
TEST(AskEachLine, ARunOfManyMissesIsAnsweredAsOneAtATime) {
    const PersonTable table = {
        {"Bergan", "Ada", "", "", "", ""}, {"Bergen", "Ida", "", "", "", ""}, {"Berg", "Bergn", "", "", "", ""},
        {"Halvic", "", "", "", "", ""},    {"Halvik", "", "", "", "", ""},    {"Tarol", "", "", "", "", ""},
        {"Taroll", "", "", "", "", ""},    {"Curie", "", "", "", "", ""},     {"Curio", "", "", "", "", ""},
    };
    const std::string asked[] = {"Bergn", "Halvi", "taro", "Curi", "Nobody", "Bergan"};
    std::string questions;
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) {
        lines.push_back("Who is " + asked[i % 6] + "\n");
        questions += lines.back();
    }
    for (const bool json : {false, true}) {
        Streams together, alone;
        std::istringstream all{questions};
        const int status = ask_each_line(table, all, together.output(Charset::utf8, json));
        PiecesBuffer one_by_one{lines, [] {}};
        std::istream each{&one_by_one};
        EXPECT_EQ(ask_each_line(table, each, alone.output(Charset::utf8, json)), status);
        EXPECT_EQ(together.out.str(), alone.out.str());
        EXPECT_EQ(together.err.str(), alone.err.str());
        EXPECT_NE(together.err.str().find("-:57: did you mean Tarol or Taroll?"), std::string::npos) << together.err.str();
    }
}

// A question longer than a line of the data file is that line's refusal;
// one at the bound is a question like any other.
TEST(AskEachLine, AQuestionLongerThanADataLineIsRefused) {
    const std::string at_bound = "show " + std::string(max_question_length - 5, 'x');
    Streams run;
    std::istringstream commands{std::string(100'000, 'x') + "\n" + at_bound + "\r\nshow Curie"};
    EXPECT_EQ(ask_each_line(people, commands, run.output()), status_trouble);
    EXPECT_EQ(run.out.str(),
              "The question is longer than 43800 characters.\n\nThat person is not in the database.\n\n" + curie_rows);
    EXPECT_EQ(run.err.str(), "kelvoran: -:1: The question is longer than 43800 characters.\n");

    Streams one;
    EXPECT_EQ(ask_command(people, "show " + std::string(max_question_length, 'x'), one.output()), status_trouble);
    EXPECT_EQ(one.out.str(), "The question is longer than 43800 characters.\n");
}

}  // namespace
}  // namespace kelvoran

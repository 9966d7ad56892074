#include "kelvoran/query_database.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran {
namespace {

using persons::PersonRecord;
using persons::PersonTable;
namespace dos = textmode::dos;

const PersonTable people = {
    {"Halvic", "Ana", "1901", "1977", "Split", "sculptor"},
    {"Brunk", "Ole", "1850", "1920", "Oslo", "maker of maps"},
};

// What a query window shows below its command.
struct Answer {
    enum Kind { nothing, person, nobody, unknown } kind = nothing;
    std::string word;   // the surname, or the keyword that is unknown
    int row = 0;        // the first row of the unknown-keyword message
};

Answer shows(std::string surname) { return {Answer::person, std::move(surname), 0}; }
Answer nobody() { return {Answer::nobody, {}, 0}; }
Answer unknown(std::string keyword, int row) { return {Answer::unknown, std::move(keyword), row}; }
Answer nothing() { return {}; }

using Rows = std::array<std::string, 23>;

// Every interior row of a query window, as a person sees it.
Rows expected_rows(std::string_view prompt, std::string_view typed, const Answer& answer) {
    Rows rows;
    rows[1] = prompt;
    rows[3] = "  " + std::string(typed);
    switch (answer.kind) {
        case Answer::nothing: break;
        case Answer::person: {
            const PersonRecord record = *people.find_person(answer.word);
            rows[7] = "  Name : " + record.surname + ",";
            rows[9] = "         " + record.first_name;
            rows[11] = "  From : " + record.origin;
            rows[13] = " Dates : " + record.birth_date + " \x10 " + record.death_date;
            rows[15] = "   Job : " + record.job;
            break;
        }
        case Answer::nobody:
            rows[7] = "  That  ";
            rows[9] = "  person  ";
            rows[11] = "  is not  ";
            rows[13] = "  in the  ";
            rows[15] = "  database.";
            break;
        case Answer::unknown:
            rows[answer.row] = " Keyword " + answer.word + " unknown.";
            rows[answer.row + 2] = " You may want to refer";
            rows[answer.row + 4] = " to the  Help window.";
            break;
    }
    for (std::string& row : rows) row.resize(28, ' ');
    return rows;
}

// Interior (r, c) of a query window at screen column `column` is screen (r + 1, column + 1 + c).
void expect_window(const textmode::Screen& seen, int column, const Rows& rows,
                   const std::string& context) {
    EXPECT_EQ(seen.utf8_text(0, column, 30), "╔═══════ Tap Data Base ══════╗") << context;
    EXPECT_EQ(seen.utf8_text(24, column, 30), "╚════════════════════════════╝") << context;
    EXPECT_EQ(seen.at(0, column).attr, 26) << context;
    EXPECT_EQ(seen.at(0, column + 9).attr, 26) << context;
    EXPECT_EQ(seen.utf8_text(12, column + 29, 1), "║") << context;
    for (int r = 0; r < 23; ++r) {
        EXPECT_EQ(seen.text(r + 1, column + 1, 28), rows[r]) << context << ", interior row " << r;
        EXPECT_EQ(seen.at(r + 1, column + 1).attr, 31) << context << ", interior row " << r;
        EXPECT_EQ(seen.at(r + 1, column + 28).attr, 31) << context << ", interior row " << r;
    }
}

constexpr int left_column = 0;
constexpr int compare_column = 49;

struct QueryCase {
    std::string left_keys;   // a line ended with Enter, or Esc or Ctrl-Z on an empty line
    Answer left;
    std::string compare_keys;
    Answer compare;
    std::string answer_key = " ";   // the key pressed after each answer
};

const QueryCase query_cases[] = {
    // Every keyword in any case answers in the left window; in the compare
    // window only "Show" does, and the others' message stands one row lower.
    {"Who is Halvic\r", shows("Halvic"), "Show Brunk\r", shows("Brunk")},
    {"show me Halvic\r", shows("Halvic"), "Who is Halvic\r", unknown("Who", 7)},
    {"TELL me about Halvic\r", shows("Halvic"), "show Halvic\r", unknown("show", 7)},
    {"between Brunk and Halvic\r", shows("Halvic"), "SHOW Brunk\r", unknown("SHOW", 7)},
    {"tElL Brunk\r", shows("Brunk"), "between Halvic\r", unknown("between", 7)},
    // A first word that is no keyword gets the message in both windows alike.
    {"Halvic\r", unknown("Halvic", 6), "Halvic\r", unknown("Halvic", 6)},
    {"Shows Halvic\r", unknown("Shows", 6), "SH\x99W Halvic\r", unknown("SH\x99W", 6)},
    // "Show" alone is keyword and name: nobody is called Show.
    {"Show\r", nobody(), "Show\r", nobody()},
    // A trailing sign is the last word; a hyphen parts two names.
    {"Who is Halvic?\r", nobody(), "Show Halvic!\r", nobody()},
    {"Show Halvic-Brunk\r", shows("Brunk"), "Show Brunk.\r", nobody()},
    // Keywords ignore case; names do not.
    {"show halvic\r", nobody(), "Show HALVIC\r", nobody()},
    // No words, or no line: nothing is written and no key is awaited.
    {"\r", nothing(), "Show Halvic\r", shows("Halvic")},
    {"    \r", nothing(), "\x1b", nothing()},
    {"\x1b", nothing(), "\r", nothing()},
    {"\x1a", nothing(), "Show Brunk\r", shows("Brunk")},
    // ó counts as O in the keyword test, which only the left window needs.
    {"wh\xa2 is Halvic\r", shows("Halvic"), "wh\xa2 is Halvic\r", unknown("wh\xa2", 7)},
    // The same person twice, side by side; a Ctrl-Z ends the waits as well.
    {"Show Halvic\r", shows("Halvic"), "Show Halvic\r", shows("Halvic"), "\x1a"},
};

std::string typed(const std::string& keys) {
    return keys.ends_with('\r') ? keys.substr(0, keys.size() - 1) : "";
}

TEST(QueryDatabase, AnswersTheLeftCommandThenTheCompareCommand) {
    for (const QueryCase& test : query_cases) {
        const std::string context = "left \"" + test.left_keys + "\", compare \"" +
                                    test.compare_keys + "\"";
        std::string left_part = test.left_keys;
        if (test.left.kind != Answer::nothing) left_part += test.answer_key;
        std::string keys = left_part + test.compare_keys;
        if (test.compare.kind != Answer::nothing) keys += test.answer_key;

        textmode::ScriptedTerminal terminal(keys);
        screen::Windows windows(terminal);
        query_database(windows, people);
        // Each byte is read at a key wait of its own, and no key more.
        EXPECT_EQ(terminal.keys_left(), 0u) << context;
        ASSERT_EQ(terminal.waits(), keys.size()) << context;

        const Rows left = expected_rows(" Enter your command.", typed(test.left_keys), test.left);
        const Rows compare =
            expected_rows(" Enter another to compare.", typed(test.compare_keys), test.compare);
        // The left answer while its key is awaited, or the left window as the
        // compare window takes its first key.
        const std::size_t left_wait =
            test.left.kind != Answer::nothing ? left_part.size() - 1 : left_part.size();
        const textmode::Screen& left_seen = terminal.presented(left_wait);
        expect_window(left_seen, left_column, left, context + ", left");
        if (test.left.kind != Answer::nothing) {   // the compare window is not open yet
            EXPECT_EQ(left_seen.at(1, compare_column), (textmode::Cell{' ', 7})) << context;
        }

        // The compare answer while its key is awaited; with nothing to answer
        // the action returns at once and the screen is as the last key left it.
        const textmode::Screen& compare_seen =
            test.compare.kind != Answer::nothing ? terminal.last_wait() : windows.screen();
        expect_window(compare_seen, compare_column, compare, context + ", compare");
        expect_window(compare_seen, left_column, left, context + ", left beside compare");
        EXPECT_EQ(compare_seen.at(10, 39), (textmode::Cell{' ', 7})) << context;   // between them
    }
}

}  // namespace
}  // namespace kelvoran

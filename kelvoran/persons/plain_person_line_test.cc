#include "kelvoran/persons/plain_person_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelvoran/persons/fact_reader.h"
#include "kelvoran/persons/fact_store.h"
#include "kelvoran/persons/person_table.h"
#include "kelvoran/persons/test_files.h"

namespace kelvoran::persons {
namespace {

using testing::TempDir;

struct LineCase {
    std::string_view line;
    PlainLine kind;   // other: left to the parser
};

// Every line goes through the person table's loader and through the generic
// parser into a general store; the two must agree on code, details and records.
constexpr LineCase line_cases[] = {
    {R"(person("Halvic","Teodor","12 Feb 1809","19 Apr 1882","Shrewsbury, England","naturalist"))", PlainLine::plain},
    {R"(person("","","","","",""))", PlainLine::plain},
    {R"(person("a","b","c","d","e","f") % anything, "even" a ( or ")", PlainLine::plain},
    {R"(person("a","b","c","d","e","f") a backslash \ after the fact)", PlainLine::plain},
    {R"(person("a","b","c","d","e","f")x)", PlainLine::plain},
    {R"(person("a","b","c","d","e","the \"first\""))", PlainLine::escaped},
    {R"(person("a\\b","b","c","d","e","f"))", PlainLine::escaped},
    {R"(person("a","b\n","c","d","e","f"))", PlainLine::escaped},
    {R"(person("a","b","c","d","e","f\"))", PlainLine::other},
    {R"(person("a","b","c","d","e","f\q"))", PlainLine::escaped},
    {R"(person("a\\","b","c","d","e","f"))", PlainLine::escaped},   // an escaped backslash before the quote
    {R"(person("a\",\"b","c","d","e","f","g"))", PlainLine::escaped},   // one text holding `","`
    {R"(person("a","b","c","d","e","f\)", PlainLine::other},
    {R"(person("a","b","c","d","e","f)", PlainLine::other},
    {R"(person("a","b","c","d","e","f")", PlainLine::other},
    {R"(person("a","b","c","d","e",)", PlainLine::other},
    {R"(person("a","b","c","d","e",f))", PlainLine::other},
    {R"(person("a","b","c","d","e"))", PlainLine::other},
    {R"(person("a","b","c","d","e","f","g"))", PlainLine::other},
    {R"(person("a","b","c","d","e","f"x)", PlainLine::other},
    {R"(person("a" ,"b","c","d","e","f"))", PlainLine::other},
    {R"(person("a",,"b","c","d","e","f"))", PlainLine::other},
    {R"(person( "a","b","c","d","e","f"))", PlainLine::other},
    {R"(person ("a","b","c","d","e","f"))", PlainLine::other},
    {R"(Person("a","b","c","d","e","f"))", PlainLine::other},
    {R"(persons("a","b","c","d","e","f"))", PlainLine::other},
    {R"( person("a","b","c","d","e","f"))", PlainLine::other},
    {R"(person)", PlainLine::other},
    {R"(person()", PlainLine::other},
    {R"(person(")", PlainLine::other},
    {R"(person("a)", PlainLine::other},
    {R"(person("a")", PlainLine::other},
    {R"(person("a",)", PlainLine::other},
    {"", PlainLine::other},
    {" ", PlainLine::other},
    {"\"", PlainLine::other},
};

// The splitter on a line alone, its marks made as a line reader makes them.
PlainLine split(std::string_view line, PersonFields& fields) {
    ByteMarks line_ends;
    ByteMarks string_marks;
    mark_fact_bytes(line.data(), 0, line.size(), line_ends, string_marks);
    mark_end(line.size(), line_ends, string_marks);
    return split_plain_person_line(line, StringMarks{string_marks, 0}, fields);
}

std::vector<PersonRecord> stored_records(const FactStore& store) {
    std::vector<PersonRecord> records;
    for (const Fact& fact : store.facts(0)) {
        std::vector<std::string> texts;
        for (const Value& v : fact.args) texts.push_back(std::get<std::string>(v.data));
        records.push_back({texts.at(0), texts.at(1), texts.at(2), texts.at(3), texts.at(4), texts.at(5)});
    }
    return records;
}

std::vector<PersonRecord> stored_records(const PersonTable& table) {
    std::vector<PersonRecord> records;
    for (std::size_t i = 0; i < table.size(); ++i) records.push_back(table.record(i));
    return records;
}

TEST(PersonTable, PlainLinesLoadAsTheParserReadsThem) {
    const std::string good = "person(\"G\",\"g\",\"1\",\"2\",\"o\",\"j\")";
    const FactSection section = person_section();
    TempDir dir;
    for (const LineCase& c : line_cases) {
        PersonFields fields;
        EXPECT_EQ(split(c.line, fields), c.kind) << c.line;
        // The line alone, after a good one, and before one with CR LF ends.
        for (const std::string& bytes : {std::string(c.line), good + "\n" + std::string(c.line) + "\n" + good,
                                         std::string(c.line) + "\r\n" + good + "\r\n"}) {
            const std::filesystem::path file = dir.write("kelvoran.fdb", bytes);
            PersonTable table;
            const LoadResult fast = load_person_table(file, table);
            FactStore store{section};
            const LoadResult generic = load_facts(section, file, store);
            EXPECT_EQ(fast.code, generic.code) << bytes;
            ASSERT_EQ(fast.details.has_value(), generic.details.has_value()) << bytes;
            if (fast.details) {
                EXPECT_EQ(fast.details->line_text, generic.details->line_text) << bytes;
                EXPECT_EQ(fast.details->position_in_line, generic.details->position_in_line) << bytes;
                EXPECT_EQ(fast.details->file_position, generic.details->file_position) << bytes;
                EXPECT_EQ(fast.details->line_number, generic.details->line_number) << bytes;
            }
            EXPECT_EQ(stored_records(table), stored_records(store)) << bytes;
        }
    }
}

TEST(PersonTable, PlainLineSplitsIntoItsTexts) {
    PersonFields fields;
    ASSERT_EQ(split(line_cases[0].line, fields), PlainLine::plain);
    EXPECT_EQ(fields, (PersonFields{"Halvic", "Teodor", "12 Feb 1809", "19 Apr 1882", "Shrewsbury, England",
                                    "naturalist"}));
}

}  // namespace
}  // namespace kelvoran::persons

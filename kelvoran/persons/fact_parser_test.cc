#include "kelvoran/persons/fact_parser.h"

#include <gtest/gtest.h>

#include "kelvoran/persons/fact_store.h"

namespace kelvoran::persons {
namespace {

using Code = FactErrorCode;

FactSection person_facts() { return FactSection{{{"person", std::vector<ArgType>(6, ArgType::string())}}}; }

// One kind per argument type, plus a kind without arguments.
FactSection typed_facts() {
    FactSection section;
    const ArgType shape = section.compound({{"point", {ArgType::integer(), ArgType::integer()}},
                                            {"circle", {ArgType::real()}},
                                            {"none", {}}});
    section.add_kind({"n", {ArgType::integer()}});
    section.add_kind({"r", {ArgType::real()}});
    section.add_kind({"c", {ArgType::character()}});
    section.add_kind({"s", {ArgType::symbol()}});
    section.add_kind({"l", {section.list_of(ArgType::integer())}});
    section.add_kind({"shape", {shape}});
    section.add_kind({"shapes", {section.list_of(shape)}});
    section.add_kind({"flag", {}});
    return section;
}

struct LineCase {
    std::string_view line;
    Code code;
    std::size_t position;   // for an error
    std::string_view stored = {};   // for success: the fact as written back
};

// Parses each line into a fresh store; the stored fact is read back in its
// written form, so a case shows both what was accepted and what was kept.
void check_lines(const FactSection& section, const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        FactStore store{section};
        FactParser parser{section, store};
        const ParseOutcome outcome = parser.parse_line(c.line);
        EXPECT_EQ(outcome.code, c.code) << "line: " << c.line;
        std::vector<std::string> stored;
        for (std::size_t kind = 0; kind < section.kinds().size(); ++kind)
            for (std::string& fact : store.written(kind)) stored.push_back(std::move(fact));
        if (c.code == Code::success) {
            ASSERT_EQ(stored.size(), 1u) << "line: " << c.line;
            EXPECT_EQ(stored[0], c.stored) << "line: " << c.line;
        } else {
            EXPECT_EQ(outcome.position, c.position) << "line: " << c.line;
            EXPECT_TRUE(stored.empty()) << "a failing line stores nothing: " << c.line;
        }
    }
}

TEST(FactParser, PersonLines) {
    check_lines(person_facts(), {
        {R"(person("a","b","c","d","e","f"))", Code::success, 0, R"(person("a","b","c","d","e","f"))"},
        {R"(person("","","","","",""))", Code::success, 0, R"(person("","","","","",""))"},
        {R"(person("a","b","c","d","e","f") anything ( at all)", Code::success, 0,
         R"(person("a","b","c","d","e","f"))"},
        {"", Code::unknown_name, 0},
        {"\x1a", Code::unknown_name, 1},   // the end-of-file mark on a line of its own
        {R"(person ("a","b","c","d","e","f"))", Code::unknown_name, 7},   // the name holds the blank
        {R"(Person("a","b","c","d","e","f"))", Code::unknown_name, 6},
        {R"(persons("a"))", Code::unknown_name, 7},
        {"person", Code::parenthesis_expected, 6},
        {R"(person["a"])", Code::unknown_name, 10},   // '[' does not end a name, ']' does
        {R"(person<"a","b","c","d","e","f")", Code::unknown_name, 10},   // '<' does not end it either
        {R"(person( "a","b","c","d","e","f"))", Code::quote_expected, 7},
        {R"(person("a", "b","c","d","e","f"))", Code::quote_expected, 11},
        {R"(person("a" ,"b","c","d","e","f"))", Code::argument_separator, 11},
        {R"(person("a","b","c","d","e","f" ))", Code::argument_separator, 31},
        {R"(person("a","b","c","d","e"))", Code::argument_separator, 27},       // five: at the ')'
        {R"(person("a","b","c","d","e","f","g"))", Code::argument_separator, 31},  // seven: at the ','
        {R"(person("a","b")", Code::argument_separator, 14},   // the line ends after the second string
        {R"(person("a","b","c","d","e","f")", Code::argument_separator, 30},
        {R"(person("a","b)", Code::quote_expected, 11},        // no closing quote: at the opening one
        {R"(person("a","b\")", Code::quote_expected, 11},      // the last quote is escaped
        {R"(person("a\)", Code::quote_expected, 7},
        {R"(person(a,"b","c","d","e","f"))", Code::quote_expected, 7},
    });
}

TEST(FactParser, StringEscapes) {
    const FactSection section = person_facts();
    FactStore store{section};
    FactParser parser{section, store};
    ASSERT_EQ(parser.parse_line(R"(person("say \"hi\"","a\\b","one\ntwo","tab\tx","\q","end\""))").code,
              Code::success);
    ASSERT_EQ(store.facts(0).size(), 1u);
    const std::vector<Value>& args = store.facts(0)[0].args;
    const char* expected[] = {"say \"hi\"", "a\\b", "one\ntwo", "tab\\tx", "\\q", "end\""};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(std::get<std::string>(args[i].data), expected[i]) << i;
}

// The parser remembers where the line's next backslash is; one parser going
// through lines whose backslashes stand in other places, or nowhere, must
// store what a fresh parser stores for each line.
TEST(FactParser, BackslashesInLaterStringsAndLines) {
    const std::vector<std::string_view> lines = {
        R"(person("plain","text","","before","the","esc\\ape"))",
        R"(person("no","backslash","on","this","line","at all"))",
        R"(person("a\\","\\","\"q","x\\\\","\\\\\\","\\n\\q"))",
        R"(person("long enough to pass the last backslash","b","c","d","e","f"))",
        R"(person("a","b\")",
        R"(person("\\","b\"c","d\"))",
    };
    const FactSection section = person_facts();
    FactStore reused{section};
    FactParser parser{section, reused};
    for (const std::string_view line : lines) {
        FactStore fresh_store{section};
        FactParser fresh{section, fresh_store};
        const ParseOutcome expected = fresh.parse_line(line);
        const ParseOutcome got = parser.parse_line(line);
        EXPECT_EQ(got.code, expected.code) << line;
        EXPECT_EQ(got.position, expected.position) << line;
        if (expected.code == Code::success) {
            EXPECT_EQ(reused.written(0).back(), fresh_store.written(0).front()) << line;
        }
    }
    ASSERT_EQ(reused.written(0).size(), 4u);
    EXPECT_EQ(reused.written(0)[2], lines[2]);   // escapes are written back as they were read
}

TEST(FactParser, TypedArguments) {
    check_lines(typed_facts(), {
        // integers: spaces before, minus, range, no plus
        {"n(32767)", Code::success, 0, "n(32767)"},
        {"n(-32768)", Code::success, 0, "n(-32768)"},
        {"n(   -7)", Code::success, 0, "n(-7)"},
        {"n(007)", Code::success, 0, "n(7)"},
        {"n(32768)", Code::integer_expected, 2},
        {"n(-32769)", Code::integer_expected, 2},
        {"n(123456789012345678901234567890)", Code::integer_expected, 2},
        {"n(+5)", Code::integer_expected, 2},
        {"n(- 5)", Code::integer_expected, 2},
        {"n(  x)", Code::integer_expected, 2},   // where the item starts, before the spaces
        {"n(", Code::integer_expected, 2},
        {"n(12x)", Code::argument_separator, 5},
        {"n(5 )", Code::argument_separator, 4},
        // reals
        {"r(1.5)", Code::success, 0, "r(1.5)"},
        {"r(  -2.5e3)", Code::success, 0, "r(-2500)"},
        {"r(7)", Code::success, 0, "r(7)"},
        {"r(1E-2)", Code::success, 0, "r(0.01)"},
        {"r(2e+1)", Code::success, 0, "r(20)"},
        {"r(.5)", Code::real_expected, 2},
        {"r( -x)", Code::real_expected, 2},
        {"r(1e999)", Code::real_expected, 2},
        {"r(1.)", Code::argument_separator, 4},   // a point without a digit is not taken
        {"r(1e)", Code::argument_separator, 4},   // nor an exponent without digits
        // characters
        {"c('x')", Code::success, 0, "c('x')"},
        {"c(''')", Code::success, 0, "c(''')"},
        {R"(c('\n'))", Code::success, 0, R"(c('\n'))"},
        {R"(c('\'))", Code::success, 0, R"(c('\'))"},
        {"c(x)", Code::character_expected, 2},
        {"c('ab')", Code::character_expected, 2},
        {"c('x", Code::character_expected, 2},
        // symbols are written as strings
        {R"(s("tag"))", Code::success, 0, R"(s("tag"))"},
        {"s(tag)", Code::quote_expected, 2},
        // lists
        {"l([])", Code::success, 0, "l([])"},
        {"l([1, 2,-3])", Code::success, 0, "l([1,2,-3])"},
        {"l(1)", Code::bracket_expected, 3},
        {"l( [1])", Code::bracket_expected, 3},
        {"l(", Code::bracket_expected, 2},
        {"l([1;2])", Code::list_separator, 5},
        {"l([1,2)", Code::list_separator, 7},
        {"l([1", Code::list_separator, 4},
        {"l([1,])", Code::integer_expected, 5},
        {"l([1,", Code::integer_expected, 5},
        // compounds, like facts
        {"shape(point(1,-2))", Code::success, 0, "shape(point(1,-2))"},
        {"shape(none)", Code::success, 0, "shape(none)"},
        {"shapes([circle(0.5),none,point(3,4)])", Code::success, 0, "shapes([circle(0.5),none,point(3,4)])"},
        {"shape(Point(1,2))", Code::unknown_name, 11},
        {"shape( none)", Code::unknown_name, 11},
        {"shape(circle)", Code::parenthesis_expected, 13},
        {"shape(circle", Code::parenthesis_expected, 12},
        {"shape(point(1;2))", Code::argument_separator, 14},
        {"shape(point(1,2)", Code::argument_separator, 16},
        {"shapes([none;none])", Code::unknown_name, 17},   // ';' does not end a name
        {"shapes([none none])", Code::unknown_name, 17},
        {"shapes([point(1,2);none])", Code::list_separator, 19},
        // a kind without arguments is its name alone; the rest is ignored
        {"flag", Code::success, 0, "flag"},
        {"flag(1,2", Code::success, 0, "flag"},
        {"x(1)", Code::unknown_name, 1},
    });
}

}  // namespace
}  // namespace kelvoran::persons

#include "kelvoran/persons/fact_reader.h"

#include <gtest/gtest.h>

#include <new>

#include "kelvoran/persons/fact_store.h"
#include "kelvoran/persons/test_files.h"

namespace kelvoran::persons {
namespace {

using Code = FactErrorCode;
using testing::TempDir;

FactSection list_facts() {
    FactSection section;
    section.add_kind({"l", {section.list_of(ArgType::integer())}});
    section.add_kind({"n", {ArgType::integer()}});
    section.add_kind({"t", {ArgType::string()}});
    return section;
}

TEST(LoadFacts, LoadsEveryLineInFileOrderWhateverTheLineEnds) {
    TempDir dir;
    const FactSection section = list_facts();
    for (const std::string_view bytes : {"n(1)\nl([2])\nn(3)\n", "n(1)\nl([2])\nn(3)", "n(1)\r\nl([2])\r\nn(3)\r\n",
                                         "n(1)\r\nl([2])\nn(3)"}) {
        FactStore store{section};
        const LoadResult result = load_facts(section, dir.write("facts", bytes), store);
        EXPECT_TRUE(result.ok()) << result.number();
        EXPECT_FALSE(load_error_details(result).has_value());
        EXPECT_EQ(store.written(1), (std::vector<std::string>{"n(1)", "n(3)"})) << bytes;
        EXPECT_EQ(store.written(0), (std::vector<std::string>{"l([2])"})) << bytes;
    }
}

TEST(LoadFacts, AnEmptyFileLoadsNothing) {
    TempDir dir;
    const FactSection section = list_facts();
    FactStore store{section};
    EXPECT_TRUE(load_facts(section, dir.write("empty", ""), store).ok());
    EXPECT_TRUE(store.facts(0).empty());
    EXPECT_TRUE(store.facts(1).empty());
}

TEST(LoadFacts, ALoadAppendsToWhatIsStored) {
    TempDir dir;
    const FactSection section = list_facts();
    FactStore store{section};
    ASSERT_TRUE(load_facts(section, dir.write("a", "n(1)\n"), store).ok());
    ASSERT_TRUE(load_facts(section, dir.write("b", "n(2)\n"), store).ok());
    EXPECT_EQ(store.written(1), (std::vector<std::string>{"n(1)", "n(2)"}));
}

// The details name the faulty line; earlier lines stay stored. The file
// position counts each earlier line end as one character, CR LF included.
TEST(LoadFacts, ASyntaxErrorKeepsItsDetailsAndTheFactsBeforeIt) {
    struct Case {
        std::string_view bytes;
        Code code;
        std::string_view line_text;
        int position;
        double file_position;
        std::size_t line_number;
        std::size_t stored;
    };
    const Case cases[] = {
        {"l([1,2,3])\nl([1,2,3,4,5,6,7,8])\nl(x)\nn(1)\n", Code::bracket_expected, "l(x)", 3, 32, 3, 2},
        {"l([1,2,3])\r\nl([1,2,3,4,5,6,7,8])\r\nl(x)\r\n", Code::bracket_expected, "l(x)", 3, 32, 3, 2},
        {"n(1)\n\nn(2)\n", Code::unknown_name, "", 0, 5, 2, 1},   // an empty line
        {"n(1)\nn(2)\n\x1a", Code::unknown_name, "\x1a", 1, 10, 3, 2},   // a final end-of-file mark
        {"n(1)\r\nn(2)\r\n\r\n", Code::unknown_name, "", 0, 10, 3, 2},
        {"n(1\r)\n", Code::argument_separator, "n(1 )", 4, 0, 1, 0},   // a lone CR is a blank
        {"n(\r7)\nn(1", Code::argument_separator, "n(1", 3, 6, 2, 1},
    };
    TempDir dir;
    const FactSection section = list_facts();
    for (const Case& c : cases) {
        FactStore store{section};
        const LoadResult result = load_facts(section, dir.write("facts", c.bytes), store);
        EXPECT_EQ(result.code, c.code) << c.bytes;
        ASSERT_TRUE(load_error_details(result).has_value()) << c.bytes;
        const LoadErrorDetails& details = *load_error_details(result);
        EXPECT_EQ(details.line_text, c.line_text) << c.bytes;
        EXPECT_EQ(details.position_in_line, c.position) << c.bytes;
        EXPECT_EQ(details.file_position, c.file_position) << c.bytes;
        EXPECT_EQ(details.line_number, c.line_number) << c.bytes;
        EXPECT_EQ(store.facts(0).size() + store.facts(1).size(), c.stored) << c.bytes;
    }
}

TEST(LoadFacts, ALineOf43801CharactersDoesNotFit) {
    TempDir dir;
    const FactSection section = list_facts();
    const std::string fits = "t(\"" + std::string(43800 - 5, 'x') + "\")";
    ASSERT_EQ(fits.size(), 43800u);
    const std::string too_long = "t(\" " + fits.substr(3);   // no valid fact, but too long first
    ASSERT_EQ(too_long.size(), 43801u);

    FactStore store{section};
    EXPECT_TRUE(load_facts(section, dir.write("fits", "n(1)\n" + fits + "\r\n"), store).ok());
    ASSERT_EQ(store.facts(2).size(), 1u);
    EXPECT_EQ(std::get<std::string>(store.facts(2)[0].args[0].data).size(), 43795u);
    const LoadResult result = load_facts(section, dir.write("long", "n(2)\n" + too_long + "\n"), store);
    EXPECT_EQ(result.code, Code::line_too_long);
    EXPECT_EQ(result.number(), 1003);
    EXPECT_FALSE(load_error_details(result).has_value());
    EXPECT_EQ(result.line_number, 2u);
    EXPECT_EQ(store.written(1), (std::vector<std::string>{"n(1)", "n(2)"}));   // the line before it stays
}

TEST(LoadFacts, FilesThatCannotBeRead) {
    TempDir dir;
    const FactSection section = list_facts();
    FactStore store{section};
    EXPECT_EQ(load_facts(section, dir.path() / "missing", store).number(), 1027);
    // A directory opens, but reading it fails: no success with nothing loaded.
    EXPECT_EQ(load_facts(section, dir.path(), store).code, Code::cannot_read);
}

// A sink that runs out of memory on its third fact.
class StarvedSink : public FactStore {
public:
    using FactStore::FactStore;
    void begin_fact(std::size_t kind) override {
        if (++facts_ == 3) throw std::bad_alloc{};
        FactStore::begin_fact(kind);
    }

private:
    int facts_ = 0;
};

TEST(LoadFacts, RunningOutOfMemoryEndsTheLoadWithACode) {
    TempDir dir;
    const FactSection section = list_facts();
    StarvedSink sink{section};
    const LoadResult result = load_facts(section, dir.write("facts", "n(1)\nn(2)\nn(3)\nn(4)\n"), sink);
    EXPECT_EQ(result.code, Code::out_of_memory);
    EXPECT_FALSE(is_syntax_error(result.code));
    EXPECT_EQ(sink.written(1), (std::vector<std::string>{"n(1)", "n(2)"}));
}

}  // namespace
}  // namespace kelvoran::persons

#include "kelvoran/persons/fact_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/person_table.h"
#include "kelvoran/persons/test_files.h"
#include "kelvoran/persons/test_lines.h"
#include "kelvoran/system/input_file.h"

namespace kelvoran::persons {

void PrintTo(const LineFault& fault, std::ostream* out) {
    *out << "line " << fault.line_number << " position " << fault.position_in_line << " code "
         << static_cast<int>(fault.code);
}

namespace {

using testing::person_line;
using testing::TempDir;

struct Seen : CheckListener {
    struct Good {
        std::size_t line_number;
        PersonRecord record;
        std::vector<std::string> written;   // the line from each text's position to its closing quote
    };
    std::vector<Good> good;
    std::vector<LineFault> faults;

    void good_line(const CheckedLine& line) override {
        Good g{line.line_number, {}, {}};
        for (std::size_t i = 0; i < person_field_count; ++i) g.record[i] = line.texts[i];
        for (std::size_t at : line.positions) {
            const std::string_view rest = line.line.substr(at);
            g.written.emplace_back(rest.substr(0, std::min(rest.find("\","), rest.find("\")"))));
        }
        good.push_back(std::move(g));
    }
    void faulty_line(const LineFault& fault) override { faults.push_back(fault); }
};

CheckEnd check(const std::filesystem::path& file, Seen& seen) {
    const system::FilePointer open{std::fopen(file.c_str(), "rb")};
    return check_person_file(open.get(), seen);
}

const PersonRecord teodor{"Halvic", "Teodor", "1809", "1882", "Shrewsbury", "naturalist"};
const std::string good_line = person_line(teodor);

// Faulty lines of every kind the data file can hold.
constexpr std::string_view faulty_lines[] = {
    "",
    "\x1a",
    "Person(\"a\",\"b\",\"c\",\"d\",\"e\",\"f\")",
    "person (\"a\",\"b\",\"c\",\"d\",\"e\",\"f\")",
    "person",
    "person[\"a\"]",
    "person( \"a\",\"b\",\"c\",\"d\",\"e\",\"f\")",
    "person(\"a\" ,\"b\",\"c\",\"d\",\"e\",\"f\")",
    "person(\"a\",\"b\",\"c\",\"d\",\"e\")",
    "person(\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\")",
    "person(\"a\",\"b\",\"c\",\"d\",\"e\",\"f",
    "person(\"a\",\"b\\\",\"c\",\"d\",\"e\",\"f\")",
    "person(\"a\",\r\"b\",\"c\",\"d\",\"e\",\"f\")",
    "person(\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"",
    "person(\"a\",\"b\"",
};

// A faulty line after two good ones lies where the loader reports it.
TEST(CheckPersonFile, AFaultLiesWhereTheLoaderReportsIt) {
    for (const std::string_view ending : {"\n", "\r\n"}) {
        for (const std::string_view faulty : faulty_lines) {
            const std::string text = good_line + std::string(ending) + good_line +
                                     std::string(ending) + std::string(faulty) + std::string(ending) +
                                     good_line;
            TempDir dir;
            const auto file = dir.write("kelvoran.fdb", text);
            PersonTable table;
            const LoadResult loaded = load_person_table(file, table);
            ASSERT_TRUE(loaded.details.has_value()) << "line: " << faulty;

            Seen seen;
            EXPECT_TRUE(check(file, seen).ok());
            ASSERT_EQ(seen.faults.size(), 1u) << "line: " << faulty;
            EXPECT_EQ(seen.faults[0], (LineFault{loaded.details->line_number,
                                                 static_cast<std::size_t>(loaded.details->position_in_line),
                                                 loaded.code}))
                << "line: " << faulty;
            EXPECT_EQ(seen.good.size(), 3u) << "the lines around the fault are read";
        }
    }
}

TEST(CheckPersonFile, ReadsOnAfterEveryFaultyLine) {
    const std::string text = good_line + "\n" +
                             "person(\"a\" ,\"b\",\"c\",\"d\",\"e\",\"f\")\n" +   // 2: 1109 after the first text
                             person_line({"Brunk"}) + "\n" +
                             "\n" +                                            // 4: 1107, empty
                             "person(\"a\",\"b\",\"c\",\"d\",\"e\")\n" +       // 5: 1109 at the parenthesis
                             good_line;
    TempDir dir;
    Seen seen;
    EXPECT_TRUE(check(dir.write("kelvoran.fdb", text), seen).ok());
    EXPECT_EQ(seen.faults, (std::vector<LineFault>{{2, 11, FactErrorCode::argument_separator},
                                                   {4, 0, FactErrorCode::unknown_name},
                                                   {5, 27, FactErrorCode::argument_separator}}));
    ASSERT_EQ(seen.good.size(), 3u);
    EXPECT_EQ(seen.good[0].line_number, 1u);
    EXPECT_EQ(seen.good[1].line_number, 3u);
    EXPECT_EQ(seen.good[1].record, PersonRecord{"Brunk"});
    EXPECT_EQ(seen.good[2].line_number, 6u);
    EXPECT_EQ(seen.good[2].record, teodor);
}

// Each text's position is where its written form begins, escapes and empty texts included.
// Texts with escapes and without, and text after the fact.
TEST(CheckPersonFile, GivesEachTextAndWhereItIsWritten) {
    const std::string lines[] = {
        R"(person("van Dorn","","a \"b\" c","d\\","\n","j\t") trailing)",
        R"(person("van Dorn","","a \"b\" c","d\\","\n","j\t"))",
        R"(person("van Dorn","","a","d","x","j\t"))",
    };
    TempDir dir;
    Seen seen;
    EXPECT_TRUE(check(dir.write("kelvoran.fdb", lines[0] + "\n" + lines[1] + "\n" + lines[2]), seen).ok());
    ASSERT_EQ(seen.good.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(seen.good[i].record, (PersonRecord{"van Dorn", "", "a \"b\" c", "d\\", "\n", "j\\t"})) << i;
        EXPECT_EQ(seen.good[i].written,
                  (std::vector<std::string>{"van Dorn", "", R"(a \"b\" c)", R"(d\\)", R"(\n)", R"(j\t)"})) << i;
    }
    EXPECT_EQ(seen.good[2].record, (PersonRecord{"van Dorn", "", "a", "d", "x", "j\\t"}));
    EXPECT_EQ(seen.good[2].written, (std::vector<std::string>{"van Dorn", "", "a", "d", "x", R"(j\t)"}));
}

// A line too long is a fault at its start; the reading goes on after its
// line end, wherever that lies, and counts the lines after it.
TEST(CheckPersonFile, ALineTooLongIsSkippedToItsLineEnd) {
    // The longest line that fits, no record; one more character (its LF
    // then lies where the reading looks for it); one longer than a block.
    const std::string longest = "person(\"" + std::string(max_line_length - 8, 'x');
    const std::string text = std::string(good_line) + "\n\n" + "person(\"" + std::string(max_line_length, 'x') +
                             "\")\n" + longest + "\n" + longest + "x\n" + std::string(300000, 'y') + "\n" +
                             std::string(good_line) + "\n" + std::string(max_line_length + 1, 'z');
    TempDir dir;
    Seen seen;
    const CheckEnd end = check(dir.write("kelvoran.fdb", text), seen);
    EXPECT_TRUE(end.ok());
    EXPECT_EQ(seen.faults, (std::vector<LineFault>{{2, 0, FactErrorCode::unknown_name},
                                                   {3, 0, FactErrorCode::line_too_long},
                                                   {4, 7, FactErrorCode::quote_expected},
                                                   {5, 0, FactErrorCode::line_too_long},
                                                   {6, 0, FactErrorCode::line_too_long},
                                                   {8, 0, FactErrorCode::line_too_long}}));
    ASSERT_EQ(seen.good.size(), 2u);
    EXPECT_EQ(seen.good[1].line_number, 7u);
}

}  // namespace
}  // namespace kelvoran::persons

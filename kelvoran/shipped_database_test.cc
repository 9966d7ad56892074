// The shipped person database as a user meets it: every surname is found by
// the question a person would type, every value stands on its own row, and
// the file holds enough people to be worth asking.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "kelvoran/answers/answer_rows.h"
#include "kelvoran/answers/command_words.h"
#include "kelvoran/persons/person_table.h"

namespace kelvoran {
namespace {

// The build tree's copy of data/kelvoran.fdb, named by ctest.
std::filesystem::path shipped_database() {
    if (const char* data = std::getenv("TEST_DATA_DIR"))
        return std::filesystem::path(data) / "kelvoran.fdb";
    return "kelvoran.fdb";   // not set outside ctest
}

constexpr std::size_t samples = 2;   // Halvic and Brunk, which the help page names

// A record as its six texts, for a readable failure.
std::string shown(const std::optional<persons::PersonRecord>& record) {
    if (!record) return "(no record)";
    return record->surname + " | " + record->first_name + " | " + record->birth_date + " | " +
           record->death_date + " | " + record->origin + " | " + record->job;
}

class ShippedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(persons::load_person_table(shipped_database(), table).ok())
            << shipped_database() << " (ctest sets TEST_DATA_DIR)";
    }
    persons::PersonTable table;
};

TEST_F(ShippedDatabase, HoldsTheSamplesAndAtLeast300People) {
    EXPECT_GE(table.size(), 300 + samples);
    ASSERT_TRUE(table.find_person("Halvic"));
    ASSERT_TRUE(table.find_person("Brunk"));
    EXPECT_EQ(table.find_person("Halvic")->job, "Try: show me Halvic");
    EXPECT_EQ(table.find_person("Brunk")->job, "Try: Who is Brunk");
}

TEST_F(ShippedDatabase, EverySurnameIsFoundByWhoIsAndNoneIsTwice) {
    std::map<std::string, std::size_t> first_line;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const persons::PersonRecord record = table.record(i);
        const WordList words = split_words("Who is " + record.surname);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(last_word(words), record.surname) << "record " << i + 1;
        EXPECT_EQ(shown(table.find_person(last_word(words))), shown(record))
            << "record " << i + 1 << " is not the one found";
        const auto [seen, inserted] = first_line.emplace(record.surname, i + 1);
        EXPECT_TRUE(inserted) << record.surname << " is records " << seen->second
                              << " and " << i + 1;
    }
}

TEST_F(ShippedDatabase, EveryValueFitsItsRow) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const persons::PersonRecord r = table.record(i);
        // The rows the window shows; code page 437: one column a byte.
        for (const AnswerLine& row : answer_lines(r, r.surname))
            EXPECT_LE(row.value.size(), answer_value_columns) << r.surname << " '" << row.label << "': " << row.value;
        // No control codes, which the window would act on rather than show.
        for (const std::string* field :
             {&r.surname, &r.first_name, &r.birth_date, &r.death_date, &r.origin, &r.job})
            for (const unsigned char byte : *field)
                EXPECT_GE(byte, 32) << r.surname << ": " << *field;
        EXPECT_FALSE(r.birth_date.empty()) << r.surname;
        EXPECT_FALSE(r.origin.empty()) << r.surname;
        EXPECT_FALSE(r.job.empty()) << r.surname;
    }
}

}  // namespace
}  // namespace kelvoran

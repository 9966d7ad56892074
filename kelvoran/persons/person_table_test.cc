#include "kelvoran/persons/person_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/test_files.h"
#include "kelvoran/persons/test_lines.h"

namespace kelvoran::persons {
namespace {

using testing::TempDir;

TEST(PersonTable, LoadsRecordsInFileOrder) {
    const PersonRecord three_people[] = {
        {"Halvic", "Teodor", "12 Feb 1809", "19 Apr 1882", "Shrewsbury", "naturalist"},
        {"van Dorn", "Ada", "1815", "1852", "London", "the \"first\" programmer"},
        {"Halvic", "Second", "", "", "", "never found"},
    };
    const std::string file = testing::person_line(three_people[0]) + "\r\n" + testing::person_line(three_people[1]) +
                             "\r\n" + testing::person_line(three_people[2]);   // no line end at the end
    TempDir dir;
    PersonTable table;
    const LoadResult result = load_person_table(dir.write("kelvoran.fdb", file), table);
    ASSERT_TRUE(result.ok()) << result.number();
    ASSERT_EQ(table.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(table.record(i), three_people[i]) << i;
}

TEST(PersonTable, FindPersonTakesTheFirstExactSurname) {
    const PersonTable table{{"Halvic", "Teodor", "1809", "1882", "Shrewsbury", "naturalist"},
                            {"van Dorn", "Ada", "1815", "1852", "London", "programmer"},
                            {"Halvic", "Second", "", "", "", ""},
                            {"", "No surname", "", "", "", ""}};
    ASSERT_TRUE(table.find_person("Halvic").has_value());
    EXPECT_EQ(table.find_person("Halvic")->first_name, "Teodor");
    EXPECT_EQ(table.find_person("van Dorn")->job, "programmer");
    for (const std::string_view miss : {"halvic", "HALVIC", "Halvic ", "Halvi", "Dorn", "van"})
        EXPECT_FALSE(table.find_person(miss).has_value()) << miss;
    EXPECT_EQ(table.find_person("")->first_name, "No surname");
    EXPECT_FALSE(PersonTable{}.find_person("Halvic").has_value());
}

TEST(PersonTable, RecordsBeforeAFaultyLineStay) {
    std::string file;
    for (int i = 1; i <= 9; ++i) file += testing::person_line({"P" + std::to_string(i), "f", "b", "d", "o", "j"}) + "\n";
    file += "person(\"P10\",\"f\",\"b\",\"d\",\"o\" ,\"j\")\n";
    file += testing::person_line({"P11", "f", "b", "d", "o", "j"}) + "\n";
    TempDir dir;
    PersonTable table;
    const LoadResult result = load_person_table(dir.write("kelvoran.fdb", file), table);
    EXPECT_EQ(result.number(), 1109);
    ASSERT_TRUE(result.details.has_value());
    EXPECT_EQ(result.details->line_number, 10u);
    EXPECT_EQ(result.details->position_in_line, 29);
    EXPECT_EQ(result.details->file_position, 9 * 33);
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table.record(8).surname, "P9");
}

TEST(PersonTable, AnEmptyFileGivesAnEmptyTable) {
    TempDir dir;
    PersonTable table;
    EXPECT_TRUE(load_person_table(dir.write("kelvoran.fdb", ""), table).ok());
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(load_person_table(dir.path() / "Kelvoran.fdb", table).number(), 1027);
}

std::string line_with_job(const std::string& surname, const std::string& job) {
    return testing::person_line({surname, "F", "1", "2", "O", job}) + "\n";
}

// Records are packed into blocks of 2 MiB; records of up to 40,000
// characters cross the ends of blocks while their fields are read.
TEST(PersonTable, LongRecordsComeBackWhole) {
    std::string file;
    for (int i = 0; i < 200; ++i) file += line_with_job("S" + std::to_string(i), std::string(100 + i * 199, 'a' + i % 26));
    TempDir dir;
    PersonTable table;
    ASSERT_TRUE(load_person_table(dir.write("kelvoran.fdb", file), table).ok());
    ASSERT_EQ(table.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        const PersonRecord record = table.record(static_cast<std::size_t>(i));
        ASSERT_EQ(record, (PersonRecord{"S" + std::to_string(i), "F", "1", "2", "O",
                                        std::string(100 + i * 199, 'a' + i % 26)}))
            << i;
    }
}

// The index answers as a scan of the table would: the first record of each
// surname, whatever the slots' collisions, and nothing for any other word.
TEST(PersonTable, TheSurnameIndexFindsTheFirstRecordOfEachSurname) {
    std::string file;
    constexpr int count = 5000;
    for (int i = 0; i < count; ++i) file += line_with_job("S" + std::to_string(i % 1700), "job " + std::to_string(i));
    TempDir dir;
    PersonTable table;
    ASSERT_TRUE(load_person_table(dir.write("kelvoran.fdb", file), table).ok());
    for (int i = 0; i < 1700; ++i) {
        const std::string surname = "S" + std::to_string(i);
        ASSERT_EQ(table.find_index(surname), static_cast<std::size_t>(i)) << surname;
        EXPECT_EQ(table.find_person(surname)->job, "job " + std::to_string(i));
    }
    for (const std::string_view miss : {"S1700", "S", "s1", "S01", ""})
        EXPECT_FALSE(table.find_index(miss).has_value()) << miss;
}

// Entries are kept in chunks of 104,857 (2 MiB of 20-byte entries); records
// on both sides of a chunk's end, and the last one, come back as loaded.
TEST(PersonTable, ManyRecordsKeepTheirIndex) {
    constexpr int count = 220'000;
    std::string file;
    for (int i = 0; i < count; ++i) file += line_with_job("S" + std::to_string(i), "job " + std::to_string(i));
    TempDir dir;
    PersonTable table;
    ASSERT_TRUE(load_person_table(dir.write("kelvoran.fdb", file), table).ok());
    ASSERT_EQ(table.size(), static_cast<std::size_t>(count));
    for (const int i : {0, 104'856, 104'857, 209'714, count - 1})
        EXPECT_EQ(table.record(static_cast<std::size_t>(i)),
                  (PersonRecord{"S" + std::to_string(i), "F", "1", "2", "O", "job " + std::to_string(i)}))
            << i;
    EXPECT_EQ(table.find_person("S219999")->job, "job 219999");
    EXPECT_THROW(table.record(static_cast<std::size_t>(count)), std::out_of_range);
}

// The longest line the reader takes fits a record; a record made in the
// program beyond what any line holds is refused rather than cut.
TEST(PersonTable, RecordLengthLimits) {
    const std::string longest_job(max_line_length - line_with_job("S", "").size() + 1, 'j');
    TempDir dir;
    PersonTable table;
    ASSERT_TRUE(load_person_table(dir.write("kelvoran.fdb", line_with_job("S", longest_job)), table).ok());
    EXPECT_EQ(table.record(0).job, longest_job);
    EXPECT_THROW((PersonTable{{"S", "F", "", "", "", std::string(70'000, 'j')}}), std::length_error);
}

// A line that fails after some of its fields leaves nothing behind, even when
// those fields had moved on to a new block: a later load into the same table
// carries on cleanly.
TEST(PersonTable, AFailedLineLeavesNoTrace) {
    TempDir dir;
    const std::string half(20'000, 'h'), big(40'000, 'b');
    const std::string bad = "person(\"Bad\",\"" + half + "\",\"" + half + "\" ,\"\",\"\",\"\")\n";
    for (int before = 48; before <= 56; ++before) {   // one of these ends a block inside the bad line
        std::string first;
        for (int i = 0; i < before; ++i) first += line_with_job("A", big);
        PersonTable table;
        EXPECT_EQ(load_person_table(dir.write("a.fdb", first + bad), table).number(), 1109);
        ASSERT_TRUE(load_person_table(dir.write("b.fdb", line_with_job("B", "second") + line_with_job("C", big)), table).ok());
        ASSERT_EQ(table.size(), static_cast<std::size_t>(before + 2));
        EXPECT_EQ(table.record(static_cast<std::size_t>(before - 1)), (PersonRecord{"A", "F", "1", "2", "O", big}));
        EXPECT_EQ(table.record(static_cast<std::size_t>(before)), (PersonRecord{"B", "F", "1", "2", "O", "second"}));
        EXPECT_EQ(table.record(static_cast<std::size_t>(before + 1)), (PersonRecord{"C", "F", "1", "2", "O", big}));
        EXPECT_FALSE(table.find_person("Bad").has_value());
    }
}

}  // namespace
}  // namespace kelvoran::persons

#include "kelvoran/persons/person_table.h"

#include <gtest/gtest.h>

#include "kelvoran/persons/test_files.h"

namespace kelvoran::persons {
namespace {

using testing::TempDir;

constexpr std::string_view three_people =
    "person(\"Halvic\",\"Teodor\",\"12 Feb 1809\",\"19 Apr 1882\",\"Shrewsbury\",\"naturalist\")\r\n"
    "person(\"van Dorn\",\"Ada\",\"1815\",\"1852\",\"London\",\"the \\\"first\\\" programmer\")\r\n"
    "person(\"Halvic\",\"Second\",\"\",\"\",\"\",\"never found\")";

TEST(PersonTable, LoadsRecordsInFileOrder) {
    TempDir dir;
    PersonTable table;
    const LoadResult result = load_person_table(dir.write("kelvoran.fdb", three_people), table);
    ASSERT_TRUE(result.ok()) << result.number();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.record(0),
              (PersonRecord{"Halvic", "Teodor", "12 Feb 1809", "19 Apr 1882", "Shrewsbury", "naturalist"}));
    EXPECT_EQ(table.record(1), (PersonRecord{"van Dorn", "Ada", "1815", "1852", "London", "the \"first\" programmer"}));
    EXPECT_EQ(table.record(2), (PersonRecord{"Halvic", "Second", "", "", "", "never found"}));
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
    for (int i = 1; i <= 9; ++i)
        file += "person(\"P" + std::to_string(i) + "\",\"f\",\"b\",\"d\",\"o\",\"j\")\n";
    file += "person(\"P10\",\"f\",\"b\",\"d\",\"o\" ,\"j\")\n";
    file += "person(\"P11\",\"f\",\"b\",\"d\",\"o\",\"j\")\n";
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

// Records are packed into blocks; one far larger than usual and many small
// ones around it must come back whole.
TEST(PersonTable, LongAndManyRecordsComeBackWhole) {
    const std::string long_job(43000, 'j');
    std::string file;
    for (int i = 0; i < 20000; ++i) {
        file += "person(\"S" + std::to_string(i) + "\",\"F\",\"1\",\"2\",\"O\",\"" +
                (i == 12345 ? long_job : std::string(40, 'x')) + "\")\n";
    }
    TempDir dir;
    PersonTable table;
    ASSERT_TRUE(load_person_table(dir.write("kelvoran.fdb", file), table).ok());
    ASSERT_EQ(table.size(), 20000u);
    EXPECT_EQ(table.record(12345).job, long_job);
    EXPECT_EQ(table.record(12344).job, std::string(40, 'x'));
    EXPECT_EQ(table.find_person("S19999")->origin, "O");
}

}  // namespace
}  // namespace kelvoran::persons

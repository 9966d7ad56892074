#include "kelvoran/data_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kelvoran/persons/test_files.h"
#include "kelvoran/screen/input_file.h"

namespace kelvoran {
namespace {

using persons::testing::TempDir;

struct Checked {
    int status;
    std::string out, err;
};

Checked check(std::string_view bytes, const std::vector<std::filesystem::path>& message_files = {}) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", bytes);
    const screen::InputFile input = screen::open_input_file(file);
    std::ostringstream out, err;
    const int status = check_data_file(input.file.get(), "people.fdb", message_files, {out, err, Charset::utf8});
    return {status, out.str(), err.str()};
}

TEST(CheckDataFile, EveryFaultThenTheSummary) {
    const Checked checked = check(
        "person(\"Halvic\",\"Ana\",\"1901\",\"1977\",\"Split\",\"sculptor\")\r\n"
        "person(\"Brunk\",\"Ole\",\"1850\",\"1920\",\"Oslo\" ,\"maps\")\r\n"
        "\r\n"
        "person(\"Curie\",\"Marie\",\"1867\",\"1934\",\"Warsaw\",\"physicist\")\r\n"
        "Person(\"Dorn\",\"\",\"\",\"\",\"\",\"\")\r\n");
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out,
              "people.fdb:2:43: error: comma or closing parenthesis expected (error 1109)\n"
              "people.fdb:3:1: error: no fact or alternative has this name (error 1107)\n"
              "people.fdb:5:7: error: no fact or alternative has this name (error 1107)\n"
              "2 records, 3 errors, 0 warnings\n");
    EXPECT_EQ(checked.err, "");
}

TEST(CheckDataFile, TextsComeFromTheMessageFile) {
    TempDir messages;
    const auto message_file = messages.write("tervix.err", "# texts\n1109 A comma was expected here\n");
    const Checked checked = check("person(\"a\",\"b\",\"c\",\"d\",\"e\")\n", {message_file});
    EXPECT_EQ(checked.out, "people.fdb:1:28: error: A comma was expected here (error 1109)\n"
                           "0 records, 1 error, 0 warnings\n");
}

TEST(CheckDataFile, WarningsLeaveTheStatusAtZero) {
    const Checked checked = check(
        "person(\"O'Brien\",\"\",\"1900\",\"1950\",\"\",\"\")\n"
        "person(\"Halvic\",\"Ren\xc3\xa9\",\"?\",\"\",\"\",\"\")\n"
        "person(\"O'Brien\",\"\",\"1900\",\"1950\",\"\",\"\")\n");
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out,
              "people.fdb:1:9: warning: surname \"O'Brien\" cannot be asked for: \"Who is O'Brien\" looks for \"Brien\"\n"
              "people.fdb:2:21: warning: bytes written as UTF-8, which this file is not: the text shows as "
              "\"Ren\u251c\u2310\"\n"
              "people.fdb:2:26: warning: birth date \"?\" holds no year: --alive leaves the person out\n"
              "people.fdb:3:9: warning: surname \"O'Brien\" cannot be asked for: \"Who is O'Brien\" looks for \"Brien\"\n"
              "people.fdb:3:9: warning: surname \"O'Brien\" again: only the record on line 1 is ever shown\n"
              "3 records, 0 errors, 5 warnings\n");
}

TEST(CheckDataFile, ALineTooLongIsTheLastFinding) {
    const Checked checked = check("person(\"a\",\"b\",\"1900\",\"\",\"e\",\"f\")\n" + std::string(50000, 'x') + "\n\n");
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, "people.fdb:2:1: error: line longer than 43800 characters (error 1003)\n"
                           "1 record, 1 error, 0 warnings\n");
}

}  // namespace
}  // namespace kelvoran

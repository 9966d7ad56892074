#include "kelvoran/persons/file_services.h"

#include <gtest/gtest.h>

#include "kelvoran/persons/test_files.h"
#include "kelvoran/system/program_end.h"

namespace kelvoran::persons {
namespace {

using testing::TempDir;

using testing::read_bytes;

TEST(FileToText, FoldsCrLfAndTurnsALoneCrIntoABlank) {
    TempDir dir;
    const auto file = dir.write("a.fdb", "one\r\ntwo\rthree\n\r\nend\r");
    EXPECT_EQ(file_to_text(file), "one\ntwo three\n\nend ");
}

TEST(FileToText, FoldsPairsSplitAcrossReadBlocks) {
    TempDir dir;
    const std::string run(65535, 'a');   // the CR is the last byte of the first block
    EXPECT_EQ(file_to_text(dir.write("pair.fdb", run + "\r\nb")), run + "\nb");
    EXPECT_EQ(file_to_text(dir.write("lone.fdb", run + "\rb")), run + " b");
    EXPECT_EQ(file_to_text(dir.write("end.fdb", run + "\r")), run + " ");
}

// The check comes before each megabyte is read, and what it throws ends the
// reading; a pair or a lone CR split between two megabytes folds as anywhere.
TEST(FileToText, TheCheckComesAsALargeFileIsReadAndWhatItThrowsEndsIt) {
    TempDir dir;
    const std::size_t mb = std::size_t{1} << 20;
    std::string bytes(3 * mb + 10, 'a');
    bytes[mb - 1] = '\r';   // a pair across the first two megabytes
    bytes[mb] = '\n';
    bytes[2 * mb - 1] = '\r';   // a lone CR at the end of the second
    const auto file = dir.write("large.fdb", bytes);
    int checks = 0;
    const std::string text = file_to_text(file, [&] { ++checks; });
    EXPECT_EQ(checks, 4);
    std::string expected = bytes;
    expected[2 * mb - 1] = ' ';
    expected.erase(mb - 1, 1);
    EXPECT_EQ(text, expected);

    struct Stop {};
    checks = 0;
    EXPECT_THROW(file_to_text(file, [&] { if (++checks == 2) throw Stop{}; }), Stop);
    EXPECT_EQ(checks, 2);
}

TEST(FileToText, AFileThatCannotBeReadEndsTheProgramWithItsError) {
    TempDir dir;
    try {
        file_to_text(dir.path() / "gone.fdb");
        FAIL() << "no error";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.number, 1028);
        EXPECT_EQ(error.report, "kelvoran: gone.fdb: No such file or directory (error 1028)");
    }
    fs::create_directory(dir.path() / "dir.fdb");
    EXPECT_THROW(file_to_text(dir.path() / "dir.fdb"), NumberedError);
}

TEST(ErrorMessage, FindsTheTextOfACode) {
    TempDir dir;
    const auto file = dir.write("tervix.err", "# messages\r\n1101 first\r\n1103 the third one\r\n");
    EXPECT_EQ(error_message(file, 1103), "the third one");
    EXPECT_EQ(error_message(file, 1101), "first");
    EXPECT_EQ(error_message(file, 1102), std::nullopt);
    EXPECT_EQ(error_message(dir.path() / "missing.err", 1101), std::nullopt);
}

TEST(FindDataFile, TriesBothNamesThenAnyCase) {
    TempDir dir;
    EXPECT_EQ(find_data_file(dir.path()), std::nullopt);
    dir.write("KELVORAN.FDB", "");
    EXPECT_EQ(find_data_file(dir.path()), dir.path() / "KELVORAN.FDB");
    dir.write("KelVoran.fdb", "");
    EXPECT_EQ(find_data_file(dir.path()), std::nullopt);   // two candidates: neither is it
    dir.write("Kelvoran.fdb", "");
    EXPECT_EQ(find_data_file(dir.path()), dir.path() / "Kelvoran.fdb");
    dir.write("kelvoran.fdb", "");
    EXPECT_EQ(find_data_file(dir.path()), dir.path() / "kelvoran.fdb");
}

}  // namespace
}  // namespace kelvoran::persons

#include "kelvoran/system/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>

namespace kelvoran::system {
namespace {

namespace fs = std::filesystem;

struct InputFileTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("kelvoran-input-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    InputFileTest() { fs::create_directories(dir); }
    ~InputFileTest() override { fs::remove_all(dir); }
};

TEST_F(InputFileTest, OpensARegularFileAndReadsIt) {
    std::ofstream{dir / "a.fdb", std::ios::binary} << "bytes\r\n";
    const InputFile opened = open_input_file(dir / "a.fdb");
    ASSERT_TRUE(opened.file) << opened.problem;
    EXPECT_EQ(opened.problem, "");
    char got[16] = {};
    EXPECT_EQ(std::fread(got, 1, sizeof got, opened.file.get()), 7u);
    EXPECT_STREQ(got, "bytes\r\n");
    // The descriptor blocks again as usual for whoever reads it.
    EXPECT_EQ(::fcntl(fileno(opened.file.get()), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(InputFileTest, TakesNothingButARegularFileAndSaysWhatItIs) {
    fs::create_directory(dir / "dir.fdb");
    fs::create_symlink("/dev/null", dir / "device.fdb");
    fs::create_symlink(dir / "nowhere", dir / "dangling.fdb");
    const struct {
        fs::path name;
        std::string problem;
    } cases[] = {
        {dir / "dir.fdb", "not a regular file (a directory)"},
        {dir / "device.fdb", "not a regular file (a device)"},
        {dir / "dangling.fdb", "No such file or directory"},
        {dir / "missing.fdb", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const InputFile opened = open_input_file(c.name);
        EXPECT_FALSE(opened.file) << c.name;
        EXPECT_EQ(opened.problem, c.problem) << c.name;
    }
}

TEST_F(InputFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const fs::path fifo = dir / "kelvoran.fdb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto opening = std::async(std::launch::async, [&] { return open_input_file(fifo); });
    if (opening.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        // It waits for a writer: give it one, so that the test can end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        opening.wait();
        if (writer >= 0) ::close(writer);
        FAIL() << "the open waited for a writer of the FIFO";
    }
    const InputFile opened = opening.get();
    EXPECT_FALSE(opened.file);
    EXPECT_EQ(opened.problem, "not a regular file (a FIFO)");
}

}  // namespace
}  // namespace kelvoran::system

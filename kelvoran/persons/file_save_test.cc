#include "kelvoran/persons/file_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "kelvoran/persons/test_files.h"

namespace kelvoran::persons {
namespace {

using testing::read_bytes;
using testing::TempDir;

TEST(TextToFile, WritesCrLfAndKeepsThePreviousFileAsBak) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", "old\r\n");
    dir.write("kelvoran.BAK", "older\r\n");
    EXPECT_EQ(text_to_file(file, "new\nlines\n"), std::nullopt);
    EXPECT_EQ(read_bytes(file), "new\r\nlines\r\n");
    EXPECT_EQ(read_bytes(dir.path() / "kelvoran.BAK"), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
}

TEST(TextToFile, ANewFileNeedsNoBackup) {
    TempDir dir;
    EXPECT_EQ(text_to_file(dir.path() / "kelvoran.fdb", "x"), std::nullopt);
    EXPECT_EQ(read_bytes(dir.path() / "kelvoran.fdb"), "x");
    EXPECT_FALSE(fs::exists(dir.path() / "kelvoran.BAK"));
}

TEST(TextToFile, AFailedWriteLeavesEverythingAsItWas) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", "old\r\n");
    dir.write("kelvoran.BAK", "older\r\n");
    SaveCalls failing;
    failing.write = [](int, std::string_view) {
        errno = ENOSPC;
        return false;
    };
    const auto problem = text_to_file(file, "new\n", failing);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "cannot write the new text: No space left on device");
    EXPECT_EQ(read_bytes(file), "old\r\n");
    EXPECT_EQ(read_bytes(dir.path() / "kelvoran.BAK"), "older\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
    EXPECT_TRUE(text_to_file(dir.path() / "no-such-dir" / "kelvoran.fdb", "x"));
}

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

// A save fails at each of its later steps in turn: the data file and the
// older backup are as they were, and no temporary file stays behind.
TEST(TextToFile, AFailureAtAnyStepKeepsTheOlderBackupAndLeavesNothing) {
    const auto fail_with = [](int error) {
        return [error](const char*, const char*) {
            errno = error;
            return -1;
        };
    };
    // A rename to `name` fails; any other is done.
    const auto fail_rename_to = [](std::string_view name) {
        return [name](const char* from, const char* to) {
            if (fs::path(to).filename() == name) {
                errno = EIO;
                return -1;
            }
            return ::rename(from, to);
        };
    };
    struct Case {
        std::string_view step;
        SaveCalls calls;
    };
    std::vector<Case> cases(3);
    cases[0].step = "the final rename";
    cases[0].calls.rename = fail_rename_to("kelvoran.fdb");
    // Where hard links are refused the backup is copied, and the disk is full.
    cases[1].step = "the copy of the backup";
    cases[1].calls.link = fail_with(EPERM);
    cases[1].calls.write = [calls = 0](int fd, std::string_view bytes) mutable {
        if (++calls == 1) return write_bytes(fd, bytes);   // the new text
        errno = ENOSPC;
        return false;
    };
    cases[2].step = "the rename of the backup";
    cases[2].calls.rename = fail_rename_to("kelvoran.BAK");
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir.write("kelvoran.fdb", "old\r\n");
        dir.write("kelvoran.BAK", "older\r\n");
        EXPECT_TRUE(text_to_file(file, "new\n", c.calls)) << c.step;
        EXPECT_EQ(read_bytes(file), "old\r\n") << c.step;
        EXPECT_EQ(read_bytes(dir.path() / "kelvoran.BAK"), "older\r\n") << c.step;
        EXPECT_EQ(entries(dir.path()), 2u) << c.step;
    }
}

TEST(TextToFile, WhereLinksAreRefusedTheBackupIsACopy) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", "old\r\n");
    SaveCalls calls;
    calls.link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    EXPECT_EQ(text_to_file(file, "new\n", calls), std::nullopt);
    EXPECT_EQ(read_bytes(file), "new\r\n");
    EXPECT_EQ(read_bytes(dir.path() / "kelvoran.BAK"), "old\r\n");
    EXPECT_EQ(entries(dir.path()), 2u);
}

TEST(TextToFile, KeepsTheModeOwnerAndGroupWhereItMaySetThem) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", "old\r\n");
    fs::permissions(file, fs::perms(0640));
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    EXPECT_EQ(text_to_file(file, "new\n"), std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 8765u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // Refused the owner, the save keeps what it may: the group, then the mode.
    SaveCalls calls;
    calls.fchown = [](int fd, uid_t owner, gid_t group) {
        if (owner != static_cast<uid_t>(-1)) {
            errno = EPERM;
            return -1;
        }
        return ::fchown(fd, owner, group);
    };
    EXPECT_EQ(text_to_file(file, "newer\n", calls), std::nullopt);
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, 8765u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// The set-group-ID bit of a file in a shared directory is a mode bit like the others.
TEST(TextToFile, KeepsTheSetGroupIdBit) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", "old\r\n");
    fs::permissions(file, fs::perms(02754));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    if ((status.st_mode & 07777) != 02754) GTEST_SKIP() << "this file system keeps no set-group-ID bit here";
    EXPECT_EQ(text_to_file(file, "new\n"), std::nullopt);
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 02754u);
    EXPECT_EQ(read_bytes(file), "new\r\n");
}

// kelvoran.fdb -> ../shared/people.fdb: the target takes the new text, the
// previous one is kept beside it, and the link stays as it was.
TEST(TextToFile, SavesThroughASymbolicLink) {
    TempDir dir;
    fs::create_directory(dir.path() / "here");
    fs::create_directory(dir.path() / "shared");
    const auto target = dir.write("shared/people.fdb", "old\r\n");
    const auto link = dir.path() / "here" / "kelvoran.fdb";
    fs::create_symlink("../shared/people.fdb", link);
    EXPECT_EQ(save_target(link), fs::canonical(target));
    EXPECT_EQ(backup_path(link), fs::canonical(dir.path() / "shared") / "kelvoran.BAK");
    EXPECT_EQ(backup_path(target), target.parent_path() / "people.BAK");

    EXPECT_EQ(text_to_file(link, "new\n"), std::nullopt);
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../shared/people.fdb");
    EXPECT_EQ(read_bytes(target), "new\r\n");
    EXPECT_EQ(read_bytes(dir.path() / "shared" / "kelvoran.BAK"), "old\r\n");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "shared" / "kelvoran.BAK"));
    EXPECT_EQ(entries(dir.path() / "here"), 1u);
    EXPECT_EQ(entries(dir.path() / "shared"), 2u);
}

}  // namespace
}  // namespace kelvoran::persons

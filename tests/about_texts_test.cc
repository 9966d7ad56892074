// What both programs say about themselves agrees with the project's files:
// the copyright line of LICENSE in each --version, and one place for reports
// at the end of each --help.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "catalog/command_line.h"
#include "kelvoran/shell/command_line.h"
#include "kelvoran/system/program_info.h"

namespace {

std::string file_text(const char* path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string line(const std::string& text, int index) {
    std::istringstream lines(text);
    std::string row;
    for (int i = 0; i <= index; ++i) std::getline(lines, row);
    return row;
}

std::string last_line(const std::string& text) {
    const std::string body = text.substr(0, text.size() - 1);   // without the closing line end
    return body.substr(body.rfind('\n') + 1);
}

TEST(AboutTexts, VersionsCarryTheCopyrightAndLicenseOfLicenseFile) {
    const std::string license = file_text(LICENSE_FILE);
    ASSERT_EQ(line(license, 0), "MIT License");
    const std::string copyright = line(license, 2);
    ASSERT_TRUE(copyright.starts_with("Copyright (C) ")) << copyright;

    for (const std::string& version : {kelvoran::program_info::version_text(), catalog::version_text()}) {
        EXPECT_EQ(line(version, 1), copyright) << version;
        EXPECT_TRUE(line(version, 2).starts_with("License MIT: <https://")) << version;
    }
    EXPECT_EQ(line(kelvoran::program_info::version_text(), 0), "kelvoran 1.9");
}

TEST(AboutTexts, BothHelpsEndWithTheOnePlaceForReports) {
    const std::string report = last_line(kelvoran::usage_text());
    EXPECT_EQ(report, "Report problems to <" + std::string(kelvoran::program_info::report_address) + ">.");
    EXPECT_EQ(last_line(catalog::usage_text()), report);
}

}  // namespace

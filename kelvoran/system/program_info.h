// What kelvoran says about itself: its name and version, who holds the
// copyright and under which license, and where problems go. --version and
// the end of --help show these lines; the package build reads the version
// from here, so that the .deb and the program never disagree.
#pragma once

#include <string>
#include <string_view>

namespace kelvoran::program_info {

inline constexpr std::string_view name = "kelvoran";
inline constexpr std::string_view version = "1.9";
inline constexpr std::string_view copyright_line = "Copyright (C) 2026 The kelvoran authors";
inline constexpr std::string_view license_line = "License MIT: <https://opensource.org/license/mit>";
inline constexpr std::string_view report_address = "maintainers@users.noreply.c-seed-d9585e2b.example";

// --version as the GNU coding standards have it: name and version, the
// copyright line, the licence line.
inline std::string version_text() {
    return std::string(name) + " " + std::string(version) + "\n" + std::string(copyright_line) + "\n" +
           std::string(license_line) + "\n" +
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The last lines of --help.
inline std::string report_text() {
    return "Report problems to <" + std::string(report_address) + ">.\n";
}

}  // namespace kelvoran::program_info

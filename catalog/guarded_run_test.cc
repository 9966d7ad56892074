#include "catalog/guarded_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "textmode/terminal.h"

namespace catalog {
namespace {

TEST(GuardedRun, EveryWayOutEndsWithAStatus) {
    std::ostringstream errors;
    EXPECT_EQ(run_guarded(errors, [] { return 255; }), 255);
    EXPECT_EQ(run_guarded(errors, []() -> int { throw textmode::TerminalSignal{15}; }), 143);
    EXPECT_EQ(run_guarded(errors, []() -> int { throw textmode::InputEnded{}; }), 1);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(run_guarded(errors, []() -> int {
                  throw std::runtime_error("catalog: standard input is not a terminal");
              }), 1);
    EXPECT_EQ(errors.str(), "catalog: standard input is not a terminal\n");
}

TEST(GuardedRun, AnyOtherErrorEndsWithOneLineAndStatus1) {
    std::ostringstream errors;
    EXPECT_EQ(run_guarded(errors, []() -> int { throw std::out_of_range("vector::at"); }), 1);
    EXPECT_EQ(errors.str(), "catalog: internal error: vector::at\n");
    errors.str("");
    EXPECT_EQ(run_guarded(errors, []() -> int { throw 42; }), 1);
    EXPECT_EQ(errors.str(), "catalog: internal error\n");
}

}  // namespace
}  // namespace catalog

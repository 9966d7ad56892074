// A long run: 10,000 menu passes that open every page over and over, on a
// terminal that keeps no pictures, so that nothing the program holds can grow
// without showing here or under the sanitizers.
#include <gtest/gtest.h>

#include "catalog/page_walk.h"

namespace catalog {
namespace {

using namespace catalog::testing;

TEST(LongRun, TenThousandPassesThroughEveryPage) {
    constexpr int passes = 10'000;
    struct Stop {
        int category, item;
    };
    std::vector<Stop> order;
    for (int category = 0; category < category_count; ++category)
        for (int item = 0; item < item_count(category); ++item) order.push_back({category, item});

    std::string keys = "x";
    for (int pass = 0; pass < passes; ++pass) {
        const Stop& stop = order[pass % order.size()];
        keys += enter + repeat("a", screens_of(stop.category, stop.item));
    }
    textmode::ScriptedTerminal terminal{keys};
    terminal.keep_pictures(false);
    EXPECT_EQ(run_script(terminal), std::nullopt);
    EXPECT_EQ(terminal.keys_left(), 0u);

    const Stop& next = order[passes % order.size()];
    EXPECT_EQ(highlight_in(terminal.shown()), (Highlight{next.category, first_item_row + next.item}));
    EXPECT_EQ(terminal.shown().text(24, 32, 15), " <Esc> to Exit ");
}

}  // namespace
}  // namespace catalog

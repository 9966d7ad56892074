#include "kelvoran/persons/surname_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvoran::persons {
namespace {

// Surnames whose hashes crowd one part of the slots, more than it holds:
// the index is filled as one then, and still finds each first record.
TEST(SurnameIndex, SurnamesThatCrowdOnePartStillFindTheirFirstRecord) {
    constexpr std::size_t count = 64;   // 128 slots, in parts of 32 on several threads
    std::vector<std::string> names;
    for (int i = 0; names.size() < 40; ++i)
        if (const std::string name = "S" + std::to_string(i); (surname_hash(name) & 127) < 32) names.push_back(name);
    for (int i = 0; names.size() < count - 4; ++i) names.push_back("T" + std::to_string(i));
    for (std::size_t i = 0; names.size() < count; ++i) names.push_back(names[i]);   // used again
    const SurnameIndex::Surnames surnames = [&](std::size_t i) { return std::string_view(names[i]); };
    const SurnameIndex index{count, surnames, 8};
    for (std::size_t i = 0; i < count - 4; ++i) EXPECT_EQ(index.find(names[i], surnames), i) << names[i];
    EXPECT_FALSE(index.find("Nobody", surnames).has_value());
}

}  // namespace
}  // namespace kelvoran::persons

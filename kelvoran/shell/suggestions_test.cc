#include "kelvoran/shell/suggestions.h"

#include <gtest/gtest.h>

namespace kelvoran {
namespace {

using Names = std::vector<std::string>;

const persons::PersonTable people{
    {"Curie", "Marie", "1867", "1934", "Warsaw, Poland", "Physicist"},
    {"Darwin", "Charles", "1809", "1882", "Shrewsbury, England", "Naturalist"},
    {"P\x82l\x82", "", "1940", "", "Tr\x88s Cora\x87\x94" "es", "Footballer"},   // Pelé
    {"\x90vora", "Ces\x83ria", "1941", "2011", "Mindelo", "Singer"},             // Évora
    {"Curie", "Pierre", "1859", "1906", "Paris, France", "Physicist"},
    {"Currie", "Marie Anne", "", "", "", ""},
    {"Curio", "", "", "", "", ""},
};

TEST(Suggestions, OfferWhatTheQuestionMayHaveMeant) {
    struct Case {
        std::string name;
        Names suggested;
    };
    const Case cases[] = {
        {"curie", {"Curie", "Currie", "Curio"}},          // letter case first, then one edit
        {"CURIE", {"Curie", "Currie", "Curio"}},
        {"Pele", {"P\x82l\x82"}},                          // accents
        {"evora", {"\x90vora"}},
        {"Marie", {"Curie", "Currie"}},                   // the first-name row
        {"Anne", {"Currie"}},                             // a word of it
        {"Darwn", {"Darwin"}},                            // a letter dropped
        {"Drawin", {"Darwin"}},                           // two swapped
        {"Dxrwxn", {"Darwin"}},                           // two changed
        {"Dxxwxn", {}},                                   // three is too many
        {"Newton", {}},
        {"Cu", {}},                                       // a short word is near too much
    };
    for (const Case& c : cases) EXPECT_EQ(suggested_surnames(people, c.name), c.suggested) << c.name;
}

TEST(Suggestions, AtMostFiveEachOnceBestFirst) {
    persons::PersonTable many{{"Bax", "", "", "", "", ""}, {"Bax", "", "", "", "", ""}, {"Bay", "", "", "", "", ""},
                              {"Baz", "", "", "", "", ""}, {"Bbx", "", "", "", "", ""}, {"Cax", "", "", "", "", ""},
                              {"Dax", "", "", "", "", ""}, {"bax", "", "", "", "", ""}};
    EXPECT_EQ(suggested_surnames(many, "BAX"), (Names{"Bax", "bax", "Bay", "Baz", "Bbx"}));
}

TEST(Suggestions, TheMeantNameIsTheLastWordThatIsAName) {
    EXPECT_EQ(meant_name(split_words("Who is Curie?")), "Curie");
    EXPECT_EQ(meant_name(split_words("Who is Curie ?!")), "Curie");
    EXPECT_EQ(meant_name(split_words("show P\x82l\x82.")), "P\x82l\x82");
    EXPECT_EQ(meant_name(split_words("Who is 42")), "42");
    EXPECT_EQ(meant_name(split_words("?")), "?");
}

TEST(Suggestions, EditDistance) {
    EXPECT_EQ(edit_distance("darwin", "darwin", 2), 0u);
    EXPECT_EQ(edit_distance("darwn", "darwin", 2), 1u);
    EXPECT_EQ(edit_distance("darwin", "drawin", 2), 1u);
    EXPECT_EQ(edit_distance("darwin", "dxrwxn", 2), 2u);
    EXPECT_EQ(edit_distance("darwin", "dxxwxn", 2), 3u);
    EXPECT_EQ(edit_distance("", "abc", 2), 3u);
}

}  // namespace
}  // namespace kelvoran

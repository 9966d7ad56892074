#include "kelvoran/answers/answer_rows.h"

#include <gtest/gtest.h>

#include <iterator>

namespace kelvoran {
namespace {

// The check warns of a value that wraps by the width it counts; that width
// must be what the window writes, for every row. Each text has a length of
// its own, so that a row counting the wrong field shows.
TEST(AnswerRows, TheCountedWidthIsTheShownValue) {
    const persons::PersonRecord person{"S", "Fi", "Bir", "Deat", "Origi", "Job..."};
    FieldTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = person[i];
    const auto lines = answer_lines(person, person.surname);
    const std::string_view expected[] = {"S,", "Fi", "Origi", "Bir \x10 Deat", "Job..."};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < answer_rows.size(); ++i) {
        EXPECT_EQ(lines[i].value, expected[i]) << "row " << answer_rows[i].row;
        EXPECT_EQ(answer_value_width(answer_rows[i], texts), lines[i].value.size()) << "row " << answer_rows[i].row;
    }
}

}  // namespace
}  // namespace kelvoran

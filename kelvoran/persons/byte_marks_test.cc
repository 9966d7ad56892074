#include "kelvoran/persons/byte_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kelvoran::persons {
namespace {

// Texts of every length around the 16- and 64-byte steps of the marking,
// made mostly of the bytes it looks for.
std::vector<std::string> sample_texts() {
    std::mt19937 random{42};
    constexpr std::string_view alphabet = "a\"\\\n\rb";
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 200; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::size_t> positions_of(const std::string& text, char a, char b) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == a || text[i] == b) found.push_back(i);
    return found;
}

TEST(ByteMarks, MarksLineEndsAndStringCharacters) {
    ByteMarks line_ends;
    ByteMarks string_marks;
    std::vector<std::string> texts = sample_texts();
    texts.insert(texts.end(), texts.rbegin(), texts.rend());   // longer texts before shorter ones too
    for (const std::string& text : texts) {
        // Marks left from a longer text must not show through.
        mark_fact_bytes(text.data(), 0, text.size(), line_ends, string_marks);
        mark_end(text.size(), line_ends, string_marks);
        for (const auto& [marks, a, b] : {std::tuple{&line_ends, '\n', '\r'}, std::tuple{&string_marks, '"', '\\'}}) {
            const std::vector<std::size_t> expected = positions_of(text, a, b);
            std::vector<std::size_t> found;
            for (std::size_t at = marks->next(0, text.size()); at < text.size(); at = marks->next(at + 1, text.size()))
                found.push_back(at);
            EXPECT_EQ(found, expected) << "length " << text.size();
            EXPECT_EQ(marks->next(text.size(), text.size()), text.size());
        }
    }
}

// Marking a stretch again, as the line reader does with the start of a line
// it carries into the next block, changes the marks of that stretch alone.
TEST(ByteMarks, MarkingAStretchLeavesTheRestAsItWas) {
    ByteMarks line_ends;
    ByteMarks string_marks;
    for (std::string text : sample_texts()) {
        mark_fact_bytes(text.data(), 0, text.size(), line_ends, string_marks);
        mark_end(text.size(), line_ends, string_marks);
        for (std::size_t from = 0; from < text.size(); from += 13) {
            const std::size_t to = std::min(text.size(), from + 1 + from % 140);
            std::reverse(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to));
            mark_fact_bytes(text.data(), from, to, line_ends, string_marks);
            std::vector<std::size_t> found;
            for (std::size_t at = string_marks.next(0, text.size()); at < text.size();
                 at = string_marks.next(at + 1, text.size()))
                found.push_back(at);
            ASSERT_EQ(found, positions_of(text, '"', '\\')) << "length " << text.size() << " from " << from;
            ASSERT_EQ(line_ends.next(0, text.size() + 1), positions_of(text + "\n", '\n', '\r').front());
        }
    }
}

// From any first byte, a cursor visits the marks in order, then stops at the
// end of the text marked.
TEST(ByteMarks, CursorVisitsALinesMarksInOrder) {
    ByteMarks line_ends;
    ByteMarks string_marks;
    for (const std::string& text : sample_texts()) {
        mark_fact_bytes(text.data(), 0, text.size(), line_ends, string_marks);
        mark_end(text.size(), line_ends, string_marks);
        const std::vector<std::size_t> all = positions_of(text, '"', '\\');
        for (std::size_t first = 0; first <= text.size(); first += 7) {
            StringMarks::Cursor cursor{StringMarks{string_marks, first}};
            for (const std::size_t at : all) {
                if (at < first) continue;
                ASSERT_EQ(cursor.take(), at - first) << "length " << text.size();
            }
            EXPECT_EQ(cursor.take(), text.size() - first) << "length " << text.size();
        }
    }
}

}  // namespace
}  // namespace kelvoran::persons

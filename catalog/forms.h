// Building blocks of the forms and tables: a text line assembled by column,
// ruled lines from a list of vertical lines, and form lines of labels and
// fields of underscores.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalog/pages.h"

namespace catalog {

// Box characters of code page 437, single line.
namespace rule {
inline constexpr char horizontal = '\xC4', vertical = '\xB3';
inline constexpr char top_left = '\xDA', top_tee = '\xC2', top_right = '\xBF';
inline constexpr char left_tee = '\xC3', cross = '\xC5', right_tee = '\xB4';
inline constexpr char bottom_left = '\xC0', bottom_tee = '\xC1', bottom_right = '\xD9';
}  // namespace rule

// A line from `first` to `last` (screen columns) built by placing texts.
class LineBuilder {
public:
    LineBuilder(int first, int last) : first_(first), text_(last - first + 1, ' ') {}
    LineBuilder& put(int column, std::string_view text);
    LineBuilder& put(int column, char ch) { return put(column, std::string_view{&ch, 1}); }
    // Horizontal line over columns from..to.
    LineBuilder& fill(int from, int to, char ch);
    InfoLine line(int row) const { return {row, first_, text_}; }

private:
    int first_;
    std::string text_;
};

// A ruled line over the verticals: `left` at the first, `right` at the last,
// `middle` at the others, horizontals between.
InfoLine ruled_line(int row, std::span<const int> verticals, char left, char middle, char right);
// Only the verticals, blank cells between.
LineBuilder cell_line(std::span<const int> verticals);

// A label and its field; a field without a label starts at `column`.
struct FormField {
    std::string_view label;
    int column;
};

struct FormLine {
    int row;
    std::span<const FormField> fields;
    int last_column;      // where the last field ends
    bool labels = true;   // false: the fields of a labelled line, without labels
};

// Label, one blank, then underscores up to one blank before the next label or
// to the line's last column.
InfoLine form_line(const FormLine& form);

}  // namespace catalog

#include "catalog/forms.h"

namespace catalog {

LineBuilder& LineBuilder::put(int column, std::string_view text) {
    const int offset = column - first_;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int at = offset + static_cast<int>(i);
        if (at >= 0 && at < static_cast<int>(text_.size())) text_[at] = text[i];
    }
    return *this;
}

LineBuilder& LineBuilder::fill(int from, int to, char ch) {
    for (int column = from; column <= to; ++column) put(column, ch);
    return *this;
}

InfoLine ruled_line(int row, std::span<const int> verticals, char left, char middle, char right) {
    LineBuilder line{verticals.front(), verticals.back()};
    line.fill(verticals.front(), verticals.back(), rule::horizontal);
    for (int column : verticals.subspan(1, verticals.size() - 2)) line.put(column, middle);
    line.put(verticals.front(), left).put(verticals.back(), right);
    return line.line(row);
}

LineBuilder cell_line(std::span<const int> verticals) {
    LineBuilder line{verticals.front(), verticals.back()};
    for (int column : verticals) line.put(column, rule::vertical);
    return line;
}

InfoLine form_line(const FormLine& form) {
    const int first = form.fields.front().column;
    LineBuilder line{first, form.last_column};
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const FormField& field = form.fields[i];
        const int label_length = static_cast<int>(field.label.size());
        const int start = label_length == 0 ? field.column : field.column + label_length + 1;
        const int end = i + 1 < form.fields.size() ? form.fields[i + 1].column - 2 : form.last_column;
        if (form.labels) line.put(field.column, field.label);
        line.fill(start, end, '_');
    }
    return line.line(form.row);
}

}  // namespace catalog

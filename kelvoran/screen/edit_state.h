// The state of one editing or viewing session: the text, the cursor (offset,
// line and column), the part of the text in view, and the modes. It knows
// nothing of windows or keys, so that every rule of movement and editing can
// be tried on a plain object.
//
// Columns are display columns: a TAB byte reaches to the next multiple of 8.
// Per-key work depends on the length of the lines involved and the size of
// the page, never on the size of the whole text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kelvoran/screen/gap_buffer.h"

namespace kelvoran::screen {

struct EditFlags {
    bool edit = true;     // false: read-only, every editing key is ignored
    bool indent = false;  // Enter starts the new line with the previous line's indent
    bool insert = true;   // typing inserts (true) or overwrites (false); Ins toggles
    // true: text mode - Tab inserts blanks up to the next multiple of 8, and a
    // word typed past the right edge of the page moves to a new line.
    // false: plain - Tab inserts a TAB byte, lines are never broken.
    bool text_mode = false;
};

inline constexpr int tab_width = 8;

class EditState {
public:
    // A read-only state refers to `text`, which must outlive it; an editable
    // one works on a copy.
    EditState(std::string_view text, std::size_t start_offset, EditFlags flags);
    // A read-only state on `text`, which must outlive it; the cursor at its start.
    explicit EditState(const system::TextSource& text);

    // The page: rows and columns of text in view.
    void set_page(int rows, int columns);

    // Movement; at the ends of the text each is a no-op.
    void left();
    void right();
    void up();
    void down();
    void line_home();
    void line_end();
    void page_up();
    void page_down();
    void text_start();
    void text_end();
    void word_left();
    void word_right();

    // Editing; ignored when read-only.
    void type(char ch);
    void tab();
    void enter();
    void backspace();
    void del();
    void toggle_insert();

    // Moves the view so that the cursor is on the page.
    void scroll_into_view();

    std::size_t cursor() const { return cursor_; }
    std::size_t line() const { return line_; }  // from 0
    std::size_t line_start() const { return line_start_; }
    int column() const;  // display column, from 0
    std::size_t top_line() const { return top_line_; }
    std::size_t top_offset() const { return top_offset_; }
    int left_column() const { return left_column_; }
    int page_rows() const { return page_rows_; }
    int page_columns() const { return page_columns_; }

    bool changed() const { return changed_; }
    bool insert_mode() const { return flags_.insert; }
    const EditFlags& flags() const { return flags_; }
    const GapBuffer& buffer() const { return buffer_; }
    // The text moved in and shown: the buffer, or the read-only text given.
    const system::TextSource& source() const { return source_ ? *source_ : buffer_; }
    std::string text() const { return buffer_.text(); }

private:
    void move_to(std::size_t pos);
    std::size_t offset_at_column(std::size_t start, int column) const;
    // The start of the line `count` lines below the one starting at
    // line_start, or none when the text ends before it.
    std::optional<std::size_t> lines_below(std::size_t line_start, int count) const;
    void remember_column() { goal_column_ = column(); }
    std::string indent_for_new_line() const;
    void wrap_word();

    GapBuffer buffer_;
    EditFlags flags_;
    const system::TextSource* source_ = nullptr;  // a read-only text not held here, or none
    std::size_t cursor_ = 0;
    std::size_t line_ = 0;
    std::size_t line_start_ = 0;
    int goal_column_ = 0;  // the column Up and Down aim for
    std::size_t top_line_ = 0;
    std::size_t top_offset_ = 0;
    int left_column_ = 0;
    int page_rows_ = 1;
    int page_columns_ = 1;
    bool changed_ = false;
};

}  // namespace kelvoran::screen

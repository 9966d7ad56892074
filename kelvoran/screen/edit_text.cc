#include "kelvoran/screen/edit_text.h"

#include <filesystem>
#include <cstdio>
#include <optional>

#include "kelvoran/screen/edit_state.h"
#include "kelvoran/screen/editor_view.h"
#include "kelvoran/screen/view_text.h"
#include "kelvoran/system/input_file.h"
#include "textmode/dos_keys.h"

namespace kelvoran::screen {

namespace dos = textmode::dos;

namespace {

constexpr std::uint8_t text_attr = 31;   // white on blue
constexpr std::uint8_t frame_attr = 26;  // light green on blue
constexpr std::string_view key_hint = "F1 Help  F10 End  Esc Quit ";
constexpr std::string_view abandon_question =
    " Abandon the changes? Y abandons, any other key goes back to editing";

// Where the editor's window, its message and its status line stand.
struct Layout {
    int text_row = 0, text_height = 0;  // the editor's window, full width
    int message_row = 0, status_row = 0;
    int strip_column = 0, strip_width = 0;
    std::uint8_t strip_attr = 0;
    bool own_strip = false;  // the editor opens the strip itself
};

Layout choose_layout(const WindowBox& current) {
    const bool caller_strip = current.column == 0 && current.width == textmode::Screen::columns &&
                              current.row + current.height == textmode::Screen::rows &&
                              current.interior_height() >= 2 && current.row >= 3;
    if (caller_strip)
        return {.text_row = 0,
                .text_height = current.row,
                .message_row = current.interior_row(),
                .status_row = current.interior_row() + current.interior_height() - 1,
                .strip_column = current.interior_column(),
                .strip_width = current.interior_width(),
                .strip_attr = current.attr,
                .own_strip = false};
    return {.text_row = 0,
            .text_height = 23,
            .message_row = 23,
            .status_row = 24,
            .strip_column = 0,
            .strip_width = textmode::Screen::columns,
            .strip_attr = text_attr,
            .own_strip = true};
}

// The first of the help files that can be read, as a text with LF line ends
// (as the data file is read); else a text that names each place looked in
// and why it could not be read there.
std::string help_text(const std::vector<std::filesystem::path>& files) {
    std::string problems;
    for (const auto& file : files) {
        const system::InputFile in = system::open_input_file(file);
        std::string raw;
        if (in.file) {
            char block[1 << 14];
            for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.file.get())) > 0;)
                raw.append(block, got);
        }
        if (!in.file || std::ferror(in.file.get())) {
            // The reason on a line of its own, so that a long path hides none of it.
            problems += "   " + file.string() + "\n      " +
                        (in.file ? std::string("it cannot be read") : in.problem) + "\n";
            continue;
        }
        std::string text;
        text.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\r')
                text += raw[i];
            else if (i + 1 < raw.size() && raw[i + 1] == '\n')
                continue;  // the LF that follows ends the line
            else
                text += ' ';
        }
        return text;
    }
    return " No help file could be read. The places looked in, in turn:\n\n" + problems +
           "\n F10 or Esc goes back to the text.";
}

class Editor {
public:
    Editor(Windows& windows, std::string_view text, std::size_t start_offset, EditFlags flags,
           std::string_view message, const std::vector<std::filesystem::path>& help_files,
           const SaveText& save)
        : windows_(windows),
          layout_(choose_layout(windows.current_box())),
          state_(text, start_offset, flags),
          message_(message),
          help_files_(help_files),
          save_(save) {}

    // Runs until F10 or an abandoning Esc; the editor's windows are then gone.
    int run(std::string_view first_header, std::string_view second_header);
    EditState& state() { return state_; }

private:
    int edit();
    bool saved();
    void open_windows(std::string_view first_header, std::string_view second_header);
    void close_windows();
    void draw();
    void write_strip_row(int row, std::string_view text);
    bool abandon_confirmed();
    void show_help();
    void act_on(Key key);

    Windows& windows_;
    Layout layout_;
    EditState state_;
    std::string_view message_;
    const std::vector<std::filesystem::path>& help_files_;
    const SaveText& save_;
    std::string save_problem_;  // stands in the message row after a failed save
    std::string notice_;  // stands in the message row until the next key
    textmode::Screen before_;
};

void Editor::open_windows(std::string_view first_header, std::string_view second_header) {
    before_ = windows_.screen();
    const int columns = textmode::Screen::columns;
    if (layout_.own_strip)
        windows_.make_window(editor_strip_window_number, layout_.strip_attr, 0, "",
                             layout_.message_row, 0, 2, columns);
    windows_.make_window(editor_window_number, text_attr, frame_attr, first_header,
                         layout_.text_row, 0, layout_.text_height, columns, true, header_centred,
                         double_border);
    const std::string_view header = second_header.substr(
        0, std::min<std::size_t>(second_header.size(), static_cast<std::size_t>(columns - 2)));
    const int start = 1 + (columns - 1 - static_cast<int>(header.size())) / 2;
    put_text(windows_.screen(), layout_.text_row + layout_.text_height - 1, start,
             static_cast<int>(header.size()), header, frame_attr);
    const WindowBox& box = windows_.current_box();
    state_.set_page(box.interior_height(), box.interior_width());
}

void Editor::close_windows() {
    windows_.remove_window();
    if (layout_.own_strip) {
        windows_.remove_window();
        return;
    }
    textmode::Screen& screen = windows_.screen();
    for (int row = layout_.message_row; row <= layout_.status_row; ++row)
        for (int c = 0; c < layout_.strip_width; ++c)
            screen.at(row, layout_.strip_column + c) = before_.at(row, layout_.strip_column + c);
}

void Editor::write_strip_row(int row, std::string_view text) {
    textmode::Screen& screen = windows_.screen();
    for (int c = 0; c < layout_.strip_width; ++c)
        screen.put(row, layout_.strip_column + c, ' ', layout_.strip_attr);
    put_text(screen, row, layout_.strip_column, layout_.strip_width, text, layout_.strip_attr);
}

void Editor::draw() {
    state_.scroll_into_view();
    const WindowBox& box = windows_.current_box();
    draw_page(windows_.screen(), state_, box.interior_row(), box.interior_column(), text_attr);
    const std::string_view message = !notice_.empty()        ? std::string_view{notice_}
                                      : !save_problem_.empty() ? std::string_view{save_problem_}
                                                               : message_;
    write_strip_row(layout_.message_row, message);
    const char* mode = !state_.flags().edit   ? "Read only"
                       : state_.insert_mode() ? "Insert"
                                              : "Overwrite";
    std::string status = " " + position_text(state_) + "   " + mode;
    if (state_.changed()) status += "   Changed";
    const auto width = static_cast<std::size_t>(layout_.strip_width);
    if (status.size() + key_hint.size() <= width)
        status += std::string(width - status.size() - key_hint.size(), ' ') + std::string{key_hint};
    write_strip_row(layout_.status_row, status);
    windows_.set_cursor(static_cast<int>(state_.line() - state_.top_line()),
                        state_.column() - state_.left_column());
}

bool Editor::abandon_confirmed() {
    write_strip_row(layout_.status_row, abandon_question);
    const Key answer = read_key(windows_);
    return answer.is('Y') || answer.is('y');
}

void Editor::show_help() {
    const std::string help = help_text(help_files_);
    windows_.make_window(editor_help_window_number, text_attr, frame_attr, " Editor help ",
                         layout_.text_row, 0, layout_.text_height, textmode::Screen::columns, true,
                         header_centred, double_border);
    view_text(windows_, help);
    windows_.remove_window();
}

void Editor::act_on(Key key) {
    if (move_by_key(state_, key)) return;
    if (key.ch == 0) {
        switch (key.scan) {
            case dos::scan::f1: return show_help();
            case dos::scan::ins: return state_.toggle_insert();
            case dos::scan::del: return state_.del();
            default: return;
        }
    }
    switch (key.ch) {
        case dos::enter: return state_.enter();
        case dos::backspace:
        case dos::ctrl_backspace: return state_.backspace();
        case dos::tab: return state_.tab();
        default:
            if (key.ch >= 32) state_.type(static_cast<char>(key.ch));
    }
}

int Editor::run(std::string_view first_header, std::string_view second_header) {
    const textmode::CursorShown cursor{windows_.screen(), true};   // where the text is typed
    open_windows(first_header, second_header);
    int status = edit_status_abandoned;
    try {
        status = edit();
    } catch (const textmode::TerminalSignal& signal) {
        throw EditInterrupted{{signal.signal}, state_.changed()};
    } catch (const textmode::QuitRequested&) {
        // Esc at the notice of a terminal too small: Esc, without the question.
    }
    close_windows();
    return status;
}

int Editor::edit() {
    for (;;) {
        draw();
        const Key key = read_key(windows_);
        notice_.clear();
        if (key.is_scan(dos::scan::f10)) {
            if (saved()) return edit_status_done;
            continue;
        }
        if (key.is(dos::esc)) {
            if (!state_.changed() || abandon_confirmed()) return edit_status_abandoned;
            continue;
        }
        act_on(key);
    }
}

bool Editor::saved() {
    if (!save_) return true;
    const std::optional<std::string> problem = save_(state_.text());
    save_problem_ = problem ? " Not saved - " + *problem : std::string{};
    return !problem;
}

}  // namespace

EditResult edit_text(Windows& windows, std::string_view text, std::string_view first_header,
                     std::string_view second_header, std::string_view message,
                     std::size_t start_offset, const std::vector<std::filesystem::path>& help_files,
                     bool edit, bool indent, bool insert, bool text_mode, const SaveText& save) {
    Editor editor{
        windows,      text,
        start_offset, {.edit = edit, .indent = indent, .insert = insert, .text_mode = text_mode},
        message,      help_files, save};
    const int status = editor.run(first_header, second_header);
    const EditState& state = editor.state();
    if (status == edit_status_abandoned) return {std::string{text}, state.cursor(), status};
    return {state.text(), state.cursor(), status};
}

}  // namespace kelvoran::screen

#include "kelvoran/query_database.h"

#include <optional>
#include <string>

#include "kelvoran/answers/answer_rows.h"
#include "kelvoran/answers/command_words.h"
#include "kelvoran/attributes.h"
#include "kelvoran/person_display.h"
#include "kelvoran/window_numbers.h"

namespace kelvoran {
namespace {

// Both query windows: 25 rows by 30 columns, white on blue in a light green
// double frame, the header centred; only the column and the prompt differ.
struct QueryWindow {
    int column;
    std::string_view prompt;
};

constexpr QueryWindow left_window{0, " Enter your command."};
constexpr QueryWindow compare_window{49, " Enter another to compare."};

constexpr std::string_view query_header = " Tap Data Base ";
constexpr int query_height = 25;
constexpr int query_width = 30;
constexpr int command_row = 3;
constexpr int command_column = 2;

// The one keyword the compare window answers, compared byte for byte.
constexpr std::string_view compare_keyword = "Show";

void open_query_window(screen::Windows& windows, const QueryWindow& query) {
    windows.make_window(window::query, attr::window, attr::frame, query_header, 0,
                        query.column, query_height, query_width, true, screen::header_centred,
                        screen::double_border);
    windows.new_line();
    windows.write_text(query.prompt);
}

// The words of the command typed in the current window; none when the user
// gave up with Esc or the line holds no word.
std::optional<WordList> read_command(screen::Windows& windows) {
    windows.set_cursor(command_row, command_column);
    const auto line = windows.read_line();
    if (!line) return std::nullopt;
    WordList words = split_words(*line);
    if (words.empty()) return std::nullopt;
    return words;
}

// The key itself is not used, and a failed read ends the wait as well.
void wait_for_key(screen::Windows& windows) { (void)windows.read_char(); }

}  // namespace

void unknown_keyword_text(screen::Windows& windows, std::string_view keyword) {
    windows.write_text(unknown_keyword_message(keyword));
}

void answer_command(screen::Windows& windows, const persons::PersonTable& persons,
                    std::string_view keyword, std::string_view name) {
    if (is_query_keyword(keyword)) {
        windows.new_line();
        show_person(windows, persons, name);
    } else {
        unknown_keyword_text(windows, keyword);
    }
    wait_for_key(windows);
}

void answer_compare_command(screen::Windows& windows, const persons::PersonTable& persons,
                            std::string_view keyword, std::string_view name) {
    if (is_query_keyword(keyword)) {
        windows.new_line();
        if (keyword == compare_keyword)
            show_person(windows, persons, name);
        else
            unknown_keyword_text(windows, keyword);
    } else {
        unknown_keyword_text(windows, keyword);
    }
    wait_for_key(windows);
}

void query_database(screen::Windows& windows, const persons::PersonTable& persons) {
    open_query_window(windows, left_window);
    if (const auto words = read_command(windows))
        answer_command(windows, persons, first_word(*words), last_word(*words));

    open_query_window(windows, compare_window);
    if (const auto words = read_command(windows))
        answer_compare_command(windows, persons, first_word(*words), last_word(*words));
}

}  // namespace kelvoran

#include "kelvoran/popup_menu.h"

#include <algorithm>

#include "kelvoran/key_reader.h"
#include "kelvoran/window_numbers.h"

namespace kelvoran {
namespace {

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

enum class MenuStatus { cont, esc, stop, selection };

bool is_capital(std::uint8_t ch) { return ch >= 'A' && ch <= 'Z'; }

}  // namespace

std::optional<int> find_hot_item(std::span<const std::string_view> items, std::uint8_t ch) {
    const std::uint8_t upper = ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto capital = std::ranges::find_if(
            items[i], [](char c) { return is_capital(static_cast<std::uint8_t>(c)); });
        if (capital != items[i].end() && static_cast<std::uint8_t>(*capital) == upper)
            return static_cast<int>(i);
    }
    const std::uint8_t lower = is_capital(ch) ? ch + 32 : ch;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].empty() && static_cast<std::uint8_t>(items[i].front()) == lower)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> popup_menu(screen::Windows& windows, int row, int col, int window_attr,
                              int frame_attr, std::span<const std::string_view> items,
                              std::string_view header, int start_choice) {
    const int count = static_cast<int>(items.size());
    if (count == 0) return std::nullopt;
    int longest = 0;
    for (const auto item : items) longest = std::max(longest, static_cast<int>(item.size()));
    const int width_inside = std::max(static_cast<int>(header.size()) + 4, longest);
    const bool framed = frame_attr != 0;
    const int height = framed ? count + 2 : count;
    const int width = framed ? width_inside + 2 : width_inside;
    const int placed_row = row < screen_rows - height ? row : screen_rows - height;
    const int placed_col = col < screen_columns - width ? col : screen_columns - width;

    windows.make_window(window::menu, window_attr, frame_attr, header, placed_row, placed_col,
                        height, width);
    for (int i = 0; i < count; ++i) windows.field_text(i, 0, width_inside, items[i]);

    const int highlight = reverse_attribute(window_attr);
    int current = std::clamp(start_choice - 1, 0, count - 1);
    MenuStatus status = MenuStatus::cont;
    while (status == MenuStatus::cont) {
        windows.field_attribute(current, 0, width_inside, highlight);
        windows.set_cursor(current, 0);
        const auto key = read_key(windows);
        if (!key) return std::nullopt;   // gives up; window 81 stays
        windows.field_attribute(current, 0, width_inside, window_attr);
        switch (key->kind) {
            case KeyKind::esc:
                current = -1;
                status = MenuStatus::esc;
                break;
            case KeyKind::fkey:
                if (key->fkey == 10) status = MenuStatus::stop;
                break;
            case KeyKind::char_key:
                if (const auto hot = find_hot_item(items, key->ch)) {
                    current = *hot;
                    status = MenuStatus::selection;
                }
                break;
            case KeyKind::cr: status = MenuStatus::selection; break;
            case KeyKind::up:
                if (current > 0) --current;
                break;
            case KeyKind::down:
                if (current + 1 < count) ++current;
                break;
            case KeyKind::end:
            case KeyKind::pgdn: current = count - 1; break;
            case KeyKind::home:
            case KeyKind::pgup: current = 0; break;
            default: break;
        }
    }
    int choice = 0;
    if (status != MenuStatus::esc) {
        choice = current + 1;
        windows.field_attribute(current, 0, width_inside, highlight);
    }
    windows.remove_window();
    return choice;
}

}  // namespace kelvoran

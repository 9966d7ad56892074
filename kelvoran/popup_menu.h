// popup_menu: a framed list of items near a wanted position, a highlight bar
// moved by the keys, and the number of the chosen item.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kelvoran/screen/windows.h"

namespace kelvoran {

// Foreground and background change places; intensity stays with the
// foreground; blink is dropped.
constexpr int reverse_attribute(int a) { return ((a & 7) << 4) + ((a & 112) >> 4) + (a & 8); }

// The index of the item that the character `ch` chooses, if any.
std::optional<int> find_hot_item(std::span<const std::string_view> items, std::uint8_t ch);

// 1 to N for the chosen item, 0 after Esc. No result for an empty list (no
// window is opened) or when the input ends (Ctrl-Z), which leaves window 81.
std::optional<int> popup_menu(screen::Windows& windows, int row, int col, int window_attr,
                              int frame_attr, std::span<const std::string_view> items,
                              std::string_view header, int start_choice);

}  // namespace kelvoran

// A test run that walks every page of the catalog with Enter, giving each
// screen of a page one key, and keeps the pictures of each item's pages.
#pragma once

#include <vector>

#include "catalog/catalog_test_support.h"

namespace catalog::testing {

// Screens per Information item, in menu order.
inline constexpr int info_screens[] = {1, 2, 1, 1, 1, 1, 3, 1, 2, 1, 1, 1};

inline int screens_of(int category, int item) {
    return category == information ? info_screens[item] : 1;
}

struct WalkedItem {
    int category;
    int item;
    textmode::Screen menu;                  // the menu with this item highlighted
    std::vector<textmode::Screen> screens;  // its page's screens
};

struct PageWalk {
    std::vector<WalkedItem> items;
    textmode::Screen final_menu;   // back on the first Applications item
};

inline PageWalk walk_every_page() {
    std::string keys = "x";
    for (int category = 0; category < category_count; ++category)
        for (int item = 0; item < item_count(category); ++item)
            keys += enter + repeat("a", screens_of(category, item));
    textmode::ScriptedTerminal terminal{keys};
    run_script(terminal);
    PageWalk walk;
    std::size_t wait = 1;
    for (int category = 0; category < category_count; ++category)
        for (int item = 0; item < item_count(category); ++item) {
            WalkedItem walked{category, item, terminal.presented(wait++), {}};
            for (int screen = 0; screen < screens_of(category, item); ++screen)
                walked.screens.push_back(terminal.presented(wait++));
            walk.items.push_back(std::move(walked));
        }
    walk.final_menu = terminal.presented(wait);
    return walk;
}

// The walk is the same for every test; it is made once.
inline const PageWalk& page_walk() {
    static const PageWalk walk = walk_every_page();
    return walk;
}

inline const std::vector<textmode::Screen>& info_page_screens(int item) {
    for (const WalkedItem& walked : page_walk().items)
        if (walked.category == information && walked.item == item) return walked.screens;
    throw std::out_of_range("no such Information item");
}

}  // namespace catalog::testing

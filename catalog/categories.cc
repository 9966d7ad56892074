#include "catalog/categories.h"

#include <cctype>

#include "catalog/info_pages.h"

namespace catalog {

std::span<const content::Product> products_of(int category) {
    switch (category) {
        case 0: return content::applications().products;
        case 1: return content::high_tech().products;
        case 2: return content::utilities().products;
        case 3: return content::lists_text().products;
        default: return {};
    }
}

int item_count(int category) {
    if (category == information) return static_cast<int>(info_items().size());
    return static_cast<int>(products_of(category).size());
}

std::string_view item_label(int category, int item) {
    if (category == information) return info_items()[item].label;
    return products_of(category)[item].label;
}

std::string highlighted_item_label(int category, int item) {
    if (category == information) return std::string{info_items()[item].highlighted};
    std::string label{item_label(category, item)};
    for (char& ch : label) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return label;
}

}  // namespace catalog

// The programs of the catalog, one table per category. One row feeds the
// item's label, its description page, its line in the Summary, its cell in
// the Price List and, by its year, the release history.
//
// A stage line reads "Released; version 2.1 of March 1990" (a text: "Released;
// edition of ..."), "Beta test; release planned for ..." or "In development;
// release planned for ...": released once the product has a release year.
#pragma once

#include <span>
#include <string_view>

namespace catalog::content {

struct BodyLine {
    int row;                // 4-22
    std::string_view text;  // at most 75 characters, from column 5
};

struct Product {
    std::string_view label;          // 14 characters, as in the list
    std::string_view file_name;      // 8.3, in capitals
    std::string_view file_details;   // continues the page's file line; mostly empty
    std::string_view version;        // empty where the program has none
    std::string_view summary;        // its line in the Summary
    int price_cents;                 // registration fee
    int released;                    // year of the first release; 0 while unreleased
    std::span<const BodyLine> body;  // the description page
    std::string_view stage_line;     // at most 69 characters
};

struct ProductLine {
    std::span<const Product> products;
    int whole_set_cents;   // the whole category's set, in the Price List
};

// The name of a product in the Price List and the history: its file name
// without the extension, so that every short name follows the disk's.
constexpr std::string_view short_name(const Product& product) {
    return product.file_name.substr(0, product.file_name.find('.'));
}

ProductLine applications();
ProductLine high_tech();
ProductLine utilities();
ProductLine lists_text();

}  // namespace catalog::content

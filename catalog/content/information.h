// The texts of the information pages: prose pages as rows of lines, and the
// words that the forms and tables carry. The layouts of the forms and tables
// are catalog/forms.cc's; their products come from products.h.
#pragma once

#include <span>
#include <string_view>

namespace catalog::content {

struct ProseLine {
    int row;
    std::string_view text;   // at most 75 characters
};

struct ProsePage {
    std::string_view title;   // on row 3
    int text_column;
    std::span<const ProseLine> lines;
};

ProsePage license();
ProsePage public_domain();
ProsePage tech_info();
ProsePage upgrades();
ProsePage users_report();
ProsePage warranty();

// Registration: the two lines on rows 5 and 7 that invite the user to register.
inline constexpr std::string_view registration_invitation[] = {
    "Register your copy and we will tell you of every new version and product.",
    "Registered users receive our NewsLetter four times a year, free of charge.",
};

// Order form.
inline constexpr std::string_view charge_description = "Disk & postage per order";
inline constexpr std::string_view charge_memory = "none";
inline constexpr std::string_view charge_price = "$4.00";
inline constexpr std::string_view tax_note = "Vermont residents add 4% sales tax";
inline constexpr std::string_view payee_name = "Tavelmont Software";
inline constexpr std::string_view payee_address = "1418 Juniper Hill Road, Marrowfield, VT 05734";

// Price list: the note on rows 21 and 22, and the mark of an unreleased program.
inline constexpr char unreleased_mark = '*';
inline constexpr std::string_view price_note[] = {
    "Prices in U.S. dollars, manual included; disk & postage $4.00 an order.",
    "* ships on release; your order is filled the day the program is ready.",
};

}  // namespace catalog::content

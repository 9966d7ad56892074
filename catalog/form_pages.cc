// The three forms: the order form with its order table, the registration
// form and the trouble report. Every label and field stands where its line's
// table puts it; no box or field is typed out by hand.
#include <string>

#include "catalog/content/information.h"
#include "catalog/forms.h"
#include "catalog/info_pages.h"

namespace catalog {
namespace {

using content::registration_invitation;

// ---- Order form ------------------------------------------------------------

struct OrderColumn {
    int first, last;   // the cell's columns
    std::string_view heading;
    int heading_column;
};

constexpr OrderColumn order_columns[] = {
    {4, 8, "Item", 4},         {10, 35, "Item Description", 15}, {37, 49, "Memory Rqrd", 38},
    {51, 55, "Qty", 52},       {57, 69, "Price Each", 58},       {71, 78, "Total", 72},
};
constexpr int order_verticals[] = {3, 9, 36, 50, 56, 70, 79};
constexpr int total_verticals[] = {70, 79};   // the Total column alone, rows 20-24
constexpr int order_lines = 7;
constexpr int number_column = 6;

InfoScreen order_table() {
    const std::span<const int> verticals = order_verticals;
    InfoScreen screen{{1, 4, "Order Form"}};
    screen.push_back(ruled_line(2, verticals, rule::top_left, rule::top_tee, rule::top_right));
    LineBuilder headings = cell_line(verticals);
    for (const OrderColumn& column : order_columns) headings.put(column.heading_column, column.heading);
    screen.push_back(headings.line(3));
    for (int n = 1; n <= order_lines; ++n) {
        screen.push_back(ruled_line(2 * n + 2, verticals, rule::left_tee, rule::cross, rule::right_tee));
        screen.push_back(cell_line(verticals).put(number_column, std::to_string(n)).line(2 * n + 3));
    }
    screen.push_back(ruled_line(18, verticals, rule::left_tee, rule::cross, rule::right_tee));
    screen.push_back(cell_line(verticals)
                         .put(number_column, '*')
                         .put(order_columns[1].first + 1, content::charge_description)
                         .put(order_columns[2].first + 1, content::charge_memory)
                         .put(order_columns[4].first + 1, content::charge_price)
                         .line(19));
    // Row 20 closes the first five columns and carries the Total column on.
    InfoLine closing = ruled_line(20, verticals, rule::bottom_left, rule::bottom_tee, rule::right_tee);
    closing.text[total_verticals[0] - closing.column] = rule::cross;
    screen.push_back(closing);
    // Rows 21-24: the sales tax and grand total cells, the payee on the left.
    const auto total_cell = [](int row, char left, char right) {
        return ruled_line(row, total_verticals, left, rule::horizontal, right).text;
    };
    const std::string open_cell = cell_line(total_verticals).line(0).text;
    constexpr int tax_end = 68;
    screen.push_back(LineBuilder{3, 79}
                         .put(3, "Make check out to:")
                         .put(tax_end - int(content::tax_note.size()) + 1, content::tax_note)
                         .put(70, open_cell)
                         .line(21));
    screen.push_back(LineBuilder{3, 79}.put(70, total_cell(22, rule::left_tee, rule::right_tee)).line(22));
    screen.push_back(LineBuilder{3, 79}
                         .put(70, open_cell)
                         .put(3, content::payee_name)
                         .put(63, "Total")
                         .line(23));
    screen.push_back(LineBuilder{3, 79}
                         .put(70, total_cell(24, rule::bottom_left, rule::bottom_right))
                         .put(3, content::payee_address)
                         .line(24));
    return screen;
}

constexpr FormField buyer_name[] = {{"Name", 3}, {"Date", 42}};
constexpr FormField buyer_address[] = {{"Address", 3}};
constexpr FormField buyer_city[] = {{"City", 3}, {"State", 39}, {"Zip Code", 54}};
constexpr FormLine buyer_form[] = {
    {3, buyer_name, 76}, {5, buyer_address, 76}, {7, buyer_city, 76}};

// ---- Registration ----------------------------------------------------------

constexpr FormField user_name[] = {{"Name", 4}, {"Date", 43}};
constexpr FormField user_address[] = {{"Address", 4}};
constexpr FormField user_city[] = {{"City", 4}, {"State", 35}, {"Zip Code", 50}};
constexpr FormField user_product[] = {{"Product", 4}, {"Version", 42}};
constexpr FormLine registration_form[] = {
    {10, user_name, 73},           {12, user_address, 73},        {14, user_city, 73},
    {16, user_product, 73},        {18, user_product, 73, false}, {20, user_product, 73, false},
    {22, user_product, 73, false}, {24, user_product, 73, false},
};

// ---- Trouble report --------------------------------------------------------

constexpr FormField trouble_product[] = {{"Product", 3}, {"Version", 42}};
constexpr FormField trouble_computer[] = {{"Computer Model", 3}, {"Operating System", 42}};
constexpr FormField trouble_memory[] = {{"Memory Available", 3}, {"Monitor Type", 42}};
constexpr FormField trouble_resident[] = {{"Memory Resident Programs", 3}};
constexpr FormField trouble_nature[] = {{"Nature of Problem", 3}};
constexpr FormField trouble_cause[] = {{"Probable Cause", 3}};
constexpr FormField trouble_action[] = {{"Recommended Action", 3}};
constexpr FormField trouble_blank[] = {{"", 3}};
constexpr FormField trouble_originator[] = {{"Originator", 3}, {"Date", 48}};
constexpr FormField trouble_address[] = {{"Address", 3}};
constexpr FormField trouble_city[] = {{"City", 3}, {"State", 39}, {"Zip Code", 54}};

constexpr FormLine trouble_form_1[] = {
    {6, trouble_product, 76},   {8, trouble_computer, 76}, {10, trouble_memory, 76},
    {12, trouble_resident, 76}, {14, trouble_nature, 76},  {16, trouble_blank, 76},
    {18, trouble_blank, 76},    {20, trouble_cause, 76},   {22, trouble_blank, 76},
    {24, trouble_blank, 76},
};
constexpr FormLine trouble_form_2[] = {
    {3, trouble_action, 76},      {5, trouble_blank, 76},    {7, trouble_blank, 76},
    {9, trouble_blank, 76},       {19, trouble_originator, 76}, {21, trouble_address, 76},
    {23, trouble_city, 76},
};

constexpr int heading_box[] = {3, 76};

void add_form(InfoScreen& screen, std::span<const FormLine> form) {
    for (const FormLine& line : form) screen.push_back(form_line(line));
}

}  // namespace

InfoPage order_form_page() {
    InfoScreen address;
    add_form(address, buyer_form);
    return {InfoStyle::plain, 3, {order_table(), address}};
}

InfoPage registration_page() {
    constexpr int column = 4;
    InfoScreen screen{{3, column, "User Registration / NewsLetter Mailing List"},
                      {5, column, std::string{registration_invitation[0]}},
                      {7, column, std::string{registration_invitation[1]}}};
    add_form(screen, registration_form);
    return {InfoStyle::framed, column, {screen}};
}

InfoPage trouble_report_page() {
    InfoScreen first;
    first.push_back(ruled_line(2, heading_box, rule::top_left, rule::horizontal, rule::top_right));
    first.push_back(cell_line(heading_box)
                        .put(15, "Tavelmont Software")
                        .put(40, "Trouble and Failure Report")
                        .line(3));
    first.push_back(ruled_line(4, heading_box, rule::bottom_left, rule::horizontal, rule::bottom_right));
    add_form(first, trouble_form_1);
    InfoScreen second;
    add_form(second, trouble_form_2);
    return {InfoStyle::plain, 3, {first, second}};
}

}  // namespace catalog

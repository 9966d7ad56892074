// Years in the free-text dates of the person records, and who was alive in
// a year. The program itself never computes with dates; the timeline reads
// the year out of a date as a person would: "7 Nov 1867", "c. 1810 BC",
// "fl. 300 BC", "c. AD 30" give 1867, -1810, -300 and 30.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "kelvoran/persons/person_table.h"

namespace kelvoran {

struct DateYear {
    int year;           // before Christ negative
    bool flourished;    // marked "fl.": the year the person is known to have been active
};

// The first run of digits that is not the day of a month, negative when
// "BC" follows it; no value when the date holds none.
std::optional<DateYear> year_of_date(std::string_view date);

// A year as given on the command line: 1789, -50, 50BC or "50 BC".
std::optional<int> parse_year(std::string_view text);

// Born in or before `year` and died in or after it. Without a death year: a
// birth marked "fl." counts for its year alone, any other for less than 120
// years and not past `this_year`. Without a birth year, never.
bool alive_in(const persons::PersonRecord& person, int year, int this_year);

// The indices of the people alive in `year`, by birth year, in file order
// for equal years.
std::vector<std::size_t> alive_in_year(const persons::PersonTable& table, int year, int this_year);

}  // namespace kelvoran

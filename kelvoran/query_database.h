// " Tap Data Base ": one command in the left query window, then one more in
// the compare window on the right, so that two people stand side by side.
// Both windows stay open on the screen when the action returns.
#pragma once

#include <string>
#include <string_view>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/screen/windows.h"

namespace kelvoran {

void query_database(screen::Windows& windows, const persons::PersonTable& persons);

// In the left window every keyword shows the person named; then a key press.
void answer_command(screen::Windows& windows, const persons::PersonTable& persons,
                    std::string_view keyword, std::string_view name);

// In the compare window only "Show", written exactly so, shows the person;
// other keywords get the unknown-keyword message one row lower. Then a key press.
void answer_compare_command(screen::Windows& windows, const persons::PersonTable& persons,
                            std::string_view keyword, std::string_view name);

// The unknown-keyword message written at the cursor.
void unknown_keyword_text(screen::Windows& windows, std::string_view keyword);

}  // namespace kelvoran

// The twelve information pages under the Information category, built from
// the content tables: prose pages, the release history, the summary of the
// product line, the price list and the three forms.
#pragma once

#include <span>
#include <string_view>

#include "catalog/pages.h"

namespace catalog {

struct InfoItem {
    std::string_view label;
    std::string_view highlighted;   // given exactly: not always plain capitals
    InfoPage (*page)();
};

std::span<const InfoItem> info_items();

InfoPage license_page();
InfoPage order_form_page();
InfoPage history_page();
InfoPage price_list_page();
InfoPage public_domain_page();
InfoPage registration_page();
InfoPage summary_page();
InfoPage tech_info_page();
InfoPage trouble_report_page();
InfoPage upgrades_page();
InfoPage users_report_page();
InfoPage warranty_page();

}  // namespace catalog

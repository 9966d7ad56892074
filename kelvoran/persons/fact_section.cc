#include "kelvoran/persons/fact_section.h"

namespace kelvoran::persons {

ArgType FactSection::list_of(ArgType element) {
    list_elements_.push_back(element);
    return {TypeKind::list, list_elements_.size() - 1};
}

ArgType FactSection::compound(std::vector<FactKind> alternatives) {
    domains_.push_back(std::move(alternatives));
    return {TypeKind::compound, domains_.size() - 1};
}

int find_kind(const std::vector<FactKind>& kinds, std::string_view name) {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace kelvoran::persons

// A fact section: the kinds of fact one load accepts, each with its name and
// the declared type of every argument. The reader knows from the section which
// written form must follow at each point of a line.
//
// Lists and compounds refer to types declared before them, so a section has
// no recursive types and the reader's nesting is bounded by the declaration.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvoran::persons {

enum class TypeKind { string, symbol, integer, real, character, list, compound };

// A declared argument type. For a list, `ref` indexes the section's list
// element types; for a compound, its domains. Unused otherwise.
struct ArgType {
    TypeKind kind;
    std::size_t ref = 0;

    static constexpr ArgType string() { return {TypeKind::string}; }
    static constexpr ArgType symbol() { return {TypeKind::symbol}; }
    static constexpr ArgType integer() { return {TypeKind::integer}; }
    static constexpr ArgType real() { return {TypeKind::real}; }
    static constexpr ArgType character() { return {TypeKind::character}; }
};

// A fact kind, or one alternative of a compound domain: its name and
// arguments. A kind without arguments is written as its name alone.
struct FactKind {
    std::string name;
    std::vector<ArgType> args;
};

class FactSection {
public:
    FactSection() = default;
    explicit FactSection(std::vector<FactKind> kinds) : kinds_(std::move(kinds)) {}

    // A list type of `element`, declared before.
    ArgType list_of(ArgType element);
    // A compound type whose values are one of `alternatives`.
    ArgType compound(std::vector<FactKind> alternatives);
    void add_kind(FactKind kind) { kinds_.push_back(std::move(kind)); }

    const std::vector<FactKind>& kinds() const { return kinds_; }
    ArgType element_type(ArgType list) const { return list_elements_[list.ref]; }
    const std::vector<FactKind>& alternatives(ArgType compound) const {
        return domains_[compound.ref];
    }

private:
    std::vector<FactKind> kinds_;
    std::vector<ArgType> list_elements_;
    std::vector<std::vector<FactKind>> domains_;
};

// The index of the kind named `name` exactly (case counts), or -1.
int find_kind(const std::vector<FactKind>& kinds, std::string_view name);

}  // namespace kelvoran::persons

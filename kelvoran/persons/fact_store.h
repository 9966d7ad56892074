// A general store for facts of any section: per kind, in load order, each
// fact's arguments as a small tree of values. The person table has its own,
// leaner sink; this one serves sections declared by tests and tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "kelvoran/persons/fact_section.h"
#include "kelvoran/persons/fact_sink.h"

namespace kelvoran::persons {

struct Value;

struct Symbol {
    std::string text;
};

struct Compound {
    std::string name;
    std::vector<Value> args;
};

struct Value {
    template <class Alternative>
        requires(!std::is_same_v<std::remove_cvref_t<Alternative>, Value>)
    Value(Alternative&& alternative) : data(std::forward<Alternative>(alternative)) {}

    std::variant<std::string, Symbol, int, double, char, std::vector<Value>, Compound> data;
};

struct Fact {
    std::vector<Value> args;
};

class FactStore : public FactSink {
public:
    explicit FactStore(const FactSection& section) : section_(section), facts_(section.kinds().size()) {}

    const std::vector<Fact>& facts(std::size_t kind) const { return facts_[kind]; }
    // The facts of a kind in their written form, one per entry.
    std::vector<std::string> written(std::size_t kind) const;

    void begin_fact(std::size_t kind) override;
    void end_fact() override;
    void string_value(std::string_view text) override;
    void symbol_value(std::string_view text) override;
    void integer_value(int value) override;
    void real_value(double value) override;
    void character_value(char value) override;
    void begin_list() override;
    void end_list() override { open_.pop_back(); }
    void begin_compound(std::size_t alternative, std::string_view name) override;
    void end_compound() override { open_.pop_back(); }

private:
    // Builds the value in place in the innermost open argument list.
    template <class Alternative>
    Value& add(Alternative&& alternative) {
        return open_.back()->emplace_back(std::forward<Alternative>(alternative));
    }

    const FactSection& section_;
    std::vector<std::vector<Fact>> facts_;
    std::size_t pending_kind_ = 0;
    Fact pending_;
    std::vector<std::vector<Value>*> open_;   // the argument lists being filled, innermost last
};

// The written form of a fact, as a line of a fact file holds it (escapes
// restored, reals in their shortest exact form).
std::string write_fact(std::string_view name, const Fact& fact);

}  // namespace kelvoran::persons

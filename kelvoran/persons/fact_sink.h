// Where the reader delivers facts, in file order, as a stream of events: a
// fact begins, its values follow (lists and compounds bracket theirs), the
// fact ends. A line that fails is never ended, so a sink stores a fact only
// at end_fact and drops whatever a begin_fact leaves pending.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvoran::persons {

class FactSink {
public:
    virtual ~FactSink() = default;

    virtual void begin_fact(std::size_t kind) = 0;
    virtual void end_fact() = 0;

    // Text with its escapes resolved; the view lasts only for the call.
    virtual void string_value(std::string_view) {}
    virtual void symbol_value(std::string_view) {}
    virtual void integer_value(int) {}
    virtual void real_value(double) {}
    virtual void character_value(char) {}
    virtual void begin_list() {}
    virtual void end_list() {}
    virtual void begin_compound(std::size_t /*alternative*/, std::string_view /*name*/) {}
    virtual void end_compound() {}
};

}  // namespace kelvoran::persons

#include "kelvoran/persons/fact_store.h"

#include <charconv>

namespace kelvoran::persons {
namespace {

void write_text(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\' || c == '"')
            (out += '\\') += c;
        else
            out += c;
    }
    out += '"';
}

void write_values(std::string& out, const std::vector<Value>& values, char open, char close);

void write_value(std::string& out, const Value& value) {
    struct Writer {
        std::string& out;
        void operator()(const std::string& text) { write_text(out, text); }
        void operator()(const Symbol& symbol) { write_text(out, symbol.text); }
        void operator()(int number) { out += std::to_string(number); }
        void operator()(double number) {
            char digits[32];
            const auto result = std::to_chars(digits, digits + sizeof digits, number);
            out.append(digits, result.ptr);
        }
        void operator()(char c) {
            if (c == '\n')
                out += "'\\n'";
            else
                ((out += '\'') += c) += '\'';
        }
        void operator()(const std::vector<Value>& list) { write_values(out, list, '[', ']'); }
        void operator()(const Compound& compound) {
            out += compound.name;
            if (!compound.args.empty()) write_values(out, compound.args, '(', ')');
        }
    };
    std::visit(Writer{out}, value.data);
}

void write_values(std::string& out, const std::vector<Value>& values, char open, char close) {
    out += open;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        write_value(out, values[i]);
    }
    out += close;
}

}  // namespace

void FactStore::begin_fact(std::size_t kind) {
    pending_kind_ = kind;
    pending_.args.clear();
    open_.assign(1, &pending_.args);
}

void FactStore::end_fact() {
    facts_[pending_kind_].push_back(std::move(pending_));
    pending_ = {};
    open_.clear();
}

void FactStore::string_value(std::string_view text) { add(std::string(text)); }
void FactStore::symbol_value(std::string_view text) { add(Symbol{std::string(text)}); }
void FactStore::integer_value(int value) { add(value); }
void FactStore::real_value(double value) { add(value); }
void FactStore::character_value(char value) { add(value); }

void FactStore::begin_list() {
    Value& list = add(std::vector<Value>{});
    open_.push_back(&std::get<std::vector<Value>>(list.data));
}

void FactStore::begin_compound(std::size_t, std::string_view name) {
    Value& compound = add(Compound{std::string(name), {}});
    open_.push_back(&std::get<Compound>(compound.data).args);
}

std::vector<std::string> FactStore::written(std::size_t kind) const {
    std::vector<std::string> lines;
    for (const Fact& fact : facts_[kind]) lines.push_back(write_fact(section_.kinds()[kind].name, fact));
    return lines;
}

std::string write_fact(std::string_view name, const Fact& fact) {
    std::string out{name};
    if (!fact.args.empty()) write_values(out, fact.args, '(', ')');
    return out;
}

}  // namespace kelvoran::persons

#include "textmode/key_decoder.h"

#include <algorithm>
#include <utility>

#include "textmode/cp437.h"
#include "textmode/dos_keys.h"
#include "textmode/key_table.h"

namespace textmode {
namespace {

constexpr char32_t escape = 0x1B;

// ECMA-48: after Esc [ (or Esc O) come parameter and intermediate bytes, then
// one final byte. The terminal library decodes the sequences it knows; what
// reaches us in pieces is a sequence it does not know, to be dropped whole.
bool is_parameter_byte(char32_t ch) { return ch >= 0x20 && ch <= 0x3F; }
bool is_final_byte(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

// Longer parameters than any known sequence has are not kept: they match none.
constexpr std::size_t longest_parameters = 8;

}  // namespace

std::optional<std::uint8_t> alt_letter_scan_code(char32_t letter) {
    if (letter >= U'A' && letter <= U'Z') letter += U'a' - U'A';
    for (const auto& row : alt_letter_rows) {
        const auto at = row.letters.find(static_cast<char>(letter));
        if (letter < 0x80 && at != std::string_view::npos)
            return static_cast<std::uint8_t>(row.first_scan_code + at);
    }
    return std::nullopt;
}

std::string csi_sequence(const SequenceMapping& mapping) {
    return "\x1b[" + mapping.parameters + mapping.final;
}

std::vector<SequenceMapping> xterm_fallbacks(const std::function<bool(std::string_view)>& has_name) {
    std::vector<SequenceMapping> fallbacks;
    for (const XtermModifiedKey& key : xterm_modified_keys) {
        if (has_name(key.terminfo_name)) continue;
        const auto scan = std::ranges::find(scan_keys, std::string_view{key.terminfo_name},
                                            [](const ScanKey& k) { return std::string_view{k.terminfo_name}; });
        fallbacks.push_back({std::to_string(key.number) + ";" + std::to_string(key.modifier), key.final,
                             dos::extended(scan->scan_code)});
    }
    return fallbacks;
}

KeyDecoder::KeyDecoder(std::vector<KeyMapping> mappings, std::vector<SequenceMapping> sequences)
    : mappings_(std::move(mappings)), sequences_(std::move(sequences)) {}

void KeyDecoder::feed(KeyInput input) {
    switch (state_) {
    case State::ground: feed_ground(input); break;
    case State::escape: feed_escape(input); break;
    case State::sequence: feed_sequence(input); break;
    }
}

void KeyDecoder::feed_ground(KeyInput input) {
    if (input.kind == KeyInput::Kind::key_code) {
        const auto found = std::ranges::find(mappings_, input.value, &KeyMapping::key_code);
        if (found != mappings_.end()) put(found->bytes);
        return;   // a key with no place in the DOS stream
    }
    if (input.kind != KeyInput::Kind::character) return;
    const auto ch = static_cast<char32_t>(input.value);
    if (ch == escape) {
        state_ = State::escape;
    } else if (ch == 0) {
        // Ctrl-Space: a lone 0 would start a scan code that never comes
    } else if (ch < 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(ch));   // Ctrl-A..Z are 1..26
    } else if (const auto byte = cp437::from_unicode(ch)) {
        bytes_.push_back(*byte);
    }
}

void KeyDecoder::feed_escape(KeyInput input) {
    state_ = State::ground;
    if (input.kind == KeyInput::Kind::quiet) {
        bytes_.push_back(dos::esc);
        return;
    }
    if (input.kind != KeyInput::Kind::character) return;   // Alt with a key: not ours
    const auto ch = static_cast<char32_t>(input.value);
    if (ch == escape) {
        bytes_.push_back(dos::esc);   // the first of two Esc keys
        state_ = State::escape;
    } else if (ch == U'[' || ch == U'O') {
        state_ = State::sequence;
        sequence_intro_ = ch;
        sequence_has_body_ = false;
        parameters_.clear();
    } else if (const auto scan = alt_letter_scan_code(ch)) {
        put(dos::extended(*scan));
    }
    // Alt with anything else has no DOS code: dropped with its Esc.
}

void KeyDecoder::feed_sequence(KeyInput input) {
    if (input.kind == KeyInput::Kind::quiet) {
        state_ = State::ground;
        if (sequence_intro_ == U'O' && !sequence_has_body_) put(dos::extended(*alt_letter_scan_code(U'o')));
        return;   // else a sequence cut short, or Alt-[: dropped
    }
    const auto ch = static_cast<char32_t>(input.value);
    if (input.kind == KeyInput::Kind::character && is_parameter_byte(ch)) {
        sequence_has_body_ = true;
        if (parameters_.size() <= longest_parameters) parameters_ += static_cast<char>(ch);
    } else if (input.kind == KeyInput::Kind::character && is_final_byte(ch)) {
        state_ = State::ground;
        if (sequence_intro_ != U'[') return;
        const auto known = std::ranges::find_if(sequences_, [&](const SequenceMapping& m) {
            return m.final == static_cast<char>(ch) && m.parameters == parameters_;
        });
        if (known != sequences_.end()) put(known->bytes);   // else unknown: dropped whole
    } else {
        state_ = State::ground;   // not a sequence after all: the input stands alone
        feed_ground(input);
    }
}

std::optional<std::uint8_t> KeyDecoder::next_byte() {
    if (bytes_.empty()) return std::nullopt;
    const std::uint8_t byte = bytes_.front();
    bytes_.pop_front();
    return byte;
}

void KeyDecoder::clear() {
    bytes_.clear();
    state_ = State::ground;
}

}  // namespace textmode

// Turns what the terminal library reports (characters, its own key codes, and
// "nothing more came at once") into the DOS key stream. It knows no terminal:
// the library's codes for the keys of key_table.h are given to it, so a test
// can drive it with made-up codes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textmode {

// One report of the terminal library.
struct KeyInput {
    enum class Kind { character, key_code, quiet };
    Kind kind;
    std::int32_t value = 0;   // a Unicode character or the library's key code

    static KeyInput character(char32_t ch) { return {Kind::character, static_cast<std::int32_t>(ch)}; }
    static KeyInput key_code(int code) { return {Kind::key_code, code}; }
    // Nothing more arrived at once: an Esc so far alone is the Esc key.
    static KeyInput quiet() { return {Kind::quiet, 0}; }
};

// The library's key code for a key and the DOS bytes it gives.
struct KeyMapping {
    int key_code;
    std::string bytes;
};

// A CSI sequence that reaches the decoder undecoded by the library, by its
// parameter bytes and its final byte, and the DOS bytes it gives.
struct SequenceMapping {
    std::string parameters;   // "1;5"
    char final;               // 'F'
    std::string bytes;
};

// The bytes of the sequence: Esc, '[', the parameters, the final byte.
std::string csi_sequence(const SequenceMapping& mapping);

// The xterm forms of the modified keys of key_table.h whose terminfo names
// the terminal's entry lacks (has_name gives false), with their DOS bytes.
std::vector<SequenceMapping> xterm_fallbacks(const std::function<bool(std::string_view)>& has_name);

class KeyDecoder {
public:
    explicit KeyDecoder(std::vector<KeyMapping> mappings, std::vector<SequenceMapping> sequences = {});

    void feed(KeyInput input);

    // An Esc or a sequence after it is open: the caller should look for more
    // input without waiting and feed quiet() when there is none.
    bool wants_more() const { return state_ != State::ground; }

    std::optional<std::uint8_t> next_byte();
    bool has_bytes() const { return !bytes_.empty(); }

    // Forgets decoded bytes not read yet and any sequence begun.
    void clear();

private:
    enum class State { ground, escape, sequence };

    void feed_ground(KeyInput input);
    void feed_escape(KeyInput input);
    void feed_sequence(KeyInput input);
    void put(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    std::vector<KeyMapping> mappings_;
    std::vector<SequenceMapping> sequences_;
    std::deque<std::uint8_t> bytes_;
    State state_ = State::ground;
    char32_t sequence_intro_ = 0;   // '[' or 'O' after the Esc
    bool sequence_has_body_ = false;
    std::string parameters_;        // of the open sequence, while short enough to be known
};

// The scan code of Alt with this letter (either case), if it has one.
std::optional<std::uint8_t> alt_letter_scan_code(char32_t letter);

}  // namespace textmode

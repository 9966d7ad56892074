#include "textmode/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textmode/dos_keys.h"

namespace textmode {
namespace {

// Key codes as a terminal library might number them; only their identity counts.
constexpr int code_f1 = 0x109;
constexpr int code_backspace = 0x107;
constexpr int code_ctrl_left = 0x222;
constexpr int code_unmapped = 0x150;   // say, Shift-Up: no DOS code

KeyDecoder make_decoder() {
    return KeyDecoder{{
        {code_f1, dos::extended(dos::scan::f1)},
        {code_backspace, std::string{char(dos::backspace)}},
        {code_ctrl_left, dos::extended(dos::scan::ctrl_left)},
    }};
}

// Feeds the inputs, then says that nothing more came, and returns all bytes.
std::string decode(const std::vector<KeyInput>& inputs) {
    KeyDecoder decoder = make_decoder();
    for (const KeyInput& input : inputs) decoder.feed(input);
    if (decoder.wants_more()) decoder.feed(KeyInput::quiet());
    std::string out;
    while (auto byte = decoder.next_byte()) out += static_cast<char>(*byte);
    return out;
}

std::vector<KeyInput> characters(std::u32string_view text) {
    std::vector<KeyInput> inputs;
    for (char32_t ch : text) inputs.push_back(KeyInput::character(ch));
    return inputs;
}

struct DecodeCase {
    const char* what;
    std::vector<KeyInput> inputs;
    std::string bytes;
};

TEST(KeyDecoder, GivesTheDosBytesOfEachKind) {
    const DecodeCase cases[] = {
        {"letter", characters(U"a"), "a"},
        {"Enter", characters(U"\r"), "\r"},
        {"Tab", characters(U"\t"), "\t"},
        {"Ctrl-C", characters(U"\x03"), "\x03"},
        {"Ctrl-Z", characters(U"\x1a"), "\x1a"},
        {"byte 127 apart from Backspace", characters(U"\x7f"), "\x7f"},
        {"Backspace by its key code", {KeyInput::key_code(code_backspace)}, "\b"},
        {"F1", {KeyInput::key_code(code_f1)}, dos::extended(59)},
        {"Ctrl-Left", {KeyInput::key_code(code_ctrl_left)}, dos::extended(115)},
        {"key without a DOS code", {KeyInput::key_code(code_unmapped)}, ""},
        {"Ctrl-Space would start a scan code", characters(std::u32string(1, U'\0')), ""},
        {"lone Esc", characters(U"\x1b"), "\x1b"},
        {"two Esc keys", characters(U"\x1b\x1b"), "\x1b\x1b"},
        {"Alt-Q", characters(U"\x1bq"), dos::extended(16)},
        {"Alt-P", characters(U"\x1bp"), dos::extended(25)},
        {"Alt-A", characters(U"\x1b" "a"), dos::extended(30)},
        {"Alt-L", characters(U"\x1bl"), dos::extended(38)},
        {"Alt-Z", characters(U"\x1bz"), dos::extended(44)},
        {"Alt-M with Shift", characters(U"\x1bM"), dos::extended(50)},
        {"Alt-Shift-O, not a sequence", characters(U"\x1bO"), dos::extended(24)},
        {"Alt with a digit", characters(U"\x1b" "1x"), "x"},
        {"Alt with a key", {KeyInput::character(0x1b), KeyInput::key_code(code_f1)}, ""},
        {"unknown CSI sequence", characters(U"\x1b[99;5z" "a"), "a"},
        {"unknown SS3 sequence", characters(U"\x1bO5Pb"), "b"},
        {"sequence cut short", characters(U"\x1b[12"), ""},
        {"key code inside a sequence", {KeyInput::character(0x1b), KeyInput::character(U'['),
                                        KeyInput::key_code(code_f1)}, dos::extended(59)},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.inputs), c.bytes) << c.what;
}

TEST(KeyDecoder, MapsTypedCharactersToCodePage437) {
    EXPECT_EQ(decode(characters(U"é")), "\x82");
    EXPECT_EQ(decode(characters(U"Ñ½")), "\xA5\xAB");
    EXPECT_EQ(decode(characters(U"a€b")), "ab");        // code page 437 lacks the euro sign
    EXPECT_EQ(decode(characters(U"\u0085x")), "x");     // a C1 control is no character
}

TEST(KeyDecoder, EscWaitsForWhatFollowsAtOnce) {
    KeyDecoder decoder = make_decoder();
    decoder.feed(KeyInput::character(0x1b));
    EXPECT_TRUE(decoder.wants_more());
    EXPECT_FALSE(decoder.has_bytes());   // not yet known: Esc or Alt+letter
    decoder.feed(KeyInput::quiet());
    EXPECT_FALSE(decoder.wants_more());
    EXPECT_EQ(decoder.next_byte(), dos::esc);
    EXPECT_EQ(decoder.next_byte(), std::nullopt);
}

TEST(KeyDecoder, ScanCodeComesOnTheReadAfterTheZero) {
    KeyDecoder decoder = make_decoder();
    decoder.feed(KeyInput::key_code(code_f1));
    decoder.feed(KeyInput::character(U'x'));
    EXPECT_EQ(decoder.next_byte(), 0);
    EXPECT_EQ(decoder.next_byte(), 59);
    EXPECT_EQ(decoder.next_byte(), 'x');
}

TEST(KeyDecoder, ClearForgetsBytesAndAnOpenSequence) {
    KeyDecoder decoder = make_decoder();
    decoder.feed(KeyInput::key_code(code_f1));
    decoder.feed(KeyInput::character(0x1b));
    decoder.feed(KeyInput::character(U'['));
    decoder.clear();
    EXPECT_FALSE(decoder.wants_more());
    decoder.feed(KeyInput::character(U'5'));   // would have been part of the sequence
    EXPECT_EQ(decoder.next_byte(), '5');
    EXPECT_EQ(decoder.next_byte(), std::nullopt);
}

// A terminal whose entry names every modified key but Ctrl-End and Ctrl-Home,
// as st's does: those two are decoded from the xterm form it sends.
std::string decode_without_ctrl_end_and_home(std::u32string_view text) {
    KeyDecoder decoder{{}, xterm_fallbacks([](std::string_view name) {
                           return name != "kEND5" && name != "kHOM5";
                       })};
    for (char32_t ch : text) decoder.feed(KeyInput::character(ch));
    if (decoder.wants_more()) decoder.feed(KeyInput::quiet());
    std::string out;
    while (auto byte = decoder.next_byte()) out += static_cast<char>(*byte);
    return out;
}

TEST(XtermModifiedKeys, AKeyTheEntryDoesNotNameIsDecodedFromTheXtermForm) {
    const struct {
        const char* what;
        std::u32string_view text;
        std::string bytes;
    } cases[] = {
        {"Ctrl-End", U"\x1b[1;5F", dos::extended(dos::scan::ctrl_end)},
        {"Ctrl-Home", U"\x1b[1;5H", dos::extended(dos::scan::ctrl_home)},
        {"Ctrl-Home, then a letter", U"\x1b[1;5Hx", dos::extended(dos::scan::ctrl_home) + "x"},
        // The entry names Ctrl-Left: its sequence is the library's to decode.
        {"Ctrl-Left, named", U"\x1b[1;5D", ""},
        {"Ctrl-Shift-Home: no DOS code", U"\x1b[1;6H", ""},
        {"another number", U"\x1b[2;5H", ""},
        {"a longer parameter", U"\x1b[11;5H", ""},
        {"a very long parameter", U"\x1b[1;555555555555555555555555555555555555555555555555F", ""},
        {"the SS3 form", U"\x1bO1;5H", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_without_ctrl_end_and_home(c.text), c.bytes) << c.what;
}

TEST(XtermModifiedKeys, EveryModifiedKeyHasItsForm) {
    const auto all = xterm_fallbacks([](std::string_view) { return false; });
    const auto find = [&](std::string_view parameters, char final) -> std::string {
        for (const SequenceMapping& m : all)
            if (m.parameters == parameters && m.final == final) return m.bytes;
        return "none";
    };
    EXPECT_EQ(all.size(), 36u);   // six Ctrl- cursor keys; Shift-, Ctrl- and Alt-F1..F10
    EXPECT_EQ(find("1;5D", 'D'), "none");   // the parameters stop before the final byte
    EXPECT_EQ(find("1;5", 'D'), dos::extended(dos::scan::ctrl_left));
    EXPECT_EQ(find("5;5", '~'), dos::extended(dos::scan::ctrl_pgup));
    EXPECT_EQ(find("6;5", '~'), dos::extended(dos::scan::ctrl_pgdn));
    EXPECT_EQ(find("1;2", 'P'), dos::extended(dos::scan::shift_f1));
    EXPECT_EQ(find("21;2", '~'), dos::extended(dos::scan::shift_f1 + 9));    // Shift-F10
    EXPECT_EQ(find("1;5", 'S'), dos::extended(dos::scan::ctrl_f1 + 3));      // Ctrl-F4
    EXPECT_EQ(find("15;3", '~'), dos::extended(dos::scan::alt_f1 + 4));      // Alt-F5
    EXPECT_EQ(csi_sequence(SequenceMapping{"1;5", 'F', {}}), "\x1b[1;5F");
    EXPECT_TRUE(xterm_fallbacks([](std::string_view) { return true; }).empty());
}

TEST(AltLetter, EveryLetterHasItsKeysScanCode) {
    const std::string_view qwerty = "qwertyuiopasdfghjklzxcvbnm";
    const int scan_codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                              33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < qwerty.size(); ++i)
        EXPECT_EQ(alt_letter_scan_code(static_cast<char32_t>(qwerty[i])), scan_codes[i]) << qwerty[i];
    EXPECT_EQ(alt_letter_scan_code(U'1'), std::nullopt);
    EXPECT_EQ(alt_letter_scan_code(U'é'), std::nullopt);
}

}  // namespace
}  // namespace textmode

#include "kelvoran/key_reader.h"

#include <gtest/gtest.h>

#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran {
namespace {

using textmode::dos::extended;

struct KeyCase {
    std::string bytes;
    Key key;
};

const KeyCase key_cases[] = {
    {"\r", {KeyKind::cr}},
    {"\x1b", {KeyKind::esc}},
    {"\x03", {KeyKind::break_key}},
    {"\t", {KeyKind::tab}},
    {"\b", {KeyKind::bdel}},
    {"\x7f", {KeyKind::ctrlbdel}},
    {"a", {KeyKind::char_key, 0, 'a'}},
    {"\x82", {KeyKind::char_key, 0, 0x82}},
    {extended(15), {KeyKind::btab}},
    {extended(71), {KeyKind::home}},
    {extended(72), {KeyKind::up}},
    {extended(73), {KeyKind::pgup}},
    {extended(75), {KeyKind::left}},
    {extended(77), {KeyKind::right}},
    {extended(79), {KeyKind::end}},
    {extended(80), {KeyKind::down}},
    {extended(81), {KeyKind::pgdn}},
    {extended(82), {KeyKind::ins}},
    {extended(83), {KeyKind::del}},
    {extended(115), {KeyKind::ctrlleft}},
    {extended(116), {KeyKind::ctrlright}},
    {extended(117), {KeyKind::ctrlend}},
    {extended(118), {KeyKind::ctrlpgdn}},
    {extended(119), {KeyKind::ctrlhome}},
    {extended(132), {KeyKind::ctrlpgup}},
    {extended(59), {KeyKind::fkey, 1}},      // F1
    {extended(68), {KeyKind::fkey, 10}},     // F10
    {extended(69), {KeyKind::fkey, 11}},
    {extended(84), {KeyKind::fkey, 11}},     // Shift-F1
    {extended(93), {KeyKind::fkey, 20}},     // Shift-F10
    {extended(94), {KeyKind::fkey, 21}},     // Ctrl-F1
    {extended(103), {KeyKind::fkey, 30}},    // Ctrl-F10
    {extended(104), {KeyKind::otherspec}},   // Alt-F1
    {extended(58), {KeyKind::otherspec}},
    {extended(70), {KeyKind::otherspec}},
    {extended(133), {KeyKind::otherspec}},   // F11
    {extended(16), {KeyKind::otherspec}},    // Alt-Q
};

TEST(ReadKey, NamesEveryCodeByItsTable) {
    for (const auto& [bytes, key] : key_cases) {
        textmode::ScriptedTerminal terminal{bytes};
        screen::Windows windows{terminal};
        windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
        EXPECT_EQ(read_key(windows), key) << int(static_cast<unsigned char>(bytes.back()));
        EXPECT_EQ(terminal.keys_left(), 0u);
    }
}

TEST(ReadKey, CtrlZIsNoKey) {
    textmode::ScriptedTerminal terminal{"\x1a"};
    screen::Windows windows{terminal};
    windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
    EXPECT_EQ(read_key(windows), std::nullopt);
}

}  // namespace
}  // namespace kelvoran

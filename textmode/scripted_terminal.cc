#include "textmode/scripted_terminal.h"

#include <utility>

namespace textmode {

ScriptedTerminal::ScriptedTerminal(std::string script) : script_(std::move(script)) {}

void ScriptedTerminal::present(const Screen& screen) {
    shown_ = screen;
    ++presents_;
}

std::uint8_t ScriptedTerminal::read_byte(const Screen& screen) {
    present(screen);
    last_wait_ = screen;
    if (keep_pictures_) pictures_.push_back(screen);
    if (hook_) hook_(waits_);
    ++waits_;
    for (;;) {
        if (next_ >= script_.size()) throw InputEnded{};
        const auto byte = static_cast<std::uint8_t>(script_[next_++]);
        if (!too_small() || notice_keys_.passes(byte)) return byte;
    }
}

void ScriptedTerminal::check_signal() {
    ++signal_checks_;
    if (signal_ == 0) return;
    if (checks_before_signal_ > 0) {
        --checks_before_signal_;
        return;
    }
    throw TerminalSignal{signal_};
}

}  // namespace textmode

// A terminal for tests: keys come from a script of DOS key bytes, and every
// picture the program presented at a key wait can be read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "textmode/size_notice.h"
#include "textmode/terminal.h"

namespace textmode {

class ScriptedTerminal : public Terminal {
public:
    explicit ScriptedTerminal(std::string script = {});

    void present(const Screen& screen) override;
    // Throws InputEnded when the script is used up.
    std::uint8_t read_byte(const Screen& screen) override;
    void drop_typeahead() override { ++typeahead_drops_; }
    void set_break_key(std::uint8_t byte) override { notice_keys_.set_break_key(byte); }
    // Throws the signal that signal_after set, once its checks have passed.
    void check_signal() override;

    // Keys read already are dropped, so that a script fed a turn at a time
    // stays small however long the run.
    void add_keys(const std::string& keys) {
        script_.erase(0, next_);
        next_ = 0;
        script_ += keys;
    }
    std::size_t keys_left() const { return script_.size() - next_; }

    // The picture presented at the n-th key wait (0-based), and the number of waits.
    const Screen& presented(std::size_t wait) const { return pictures_.at(wait); }
    std::size_t waits() const { return waits_; }
    // The picture at the latest key wait, kept even when pictures are not.
    const Screen& last_wait() const { return last_wait_; }
    // The last picture presented, at a key wait or not.
    const Screen& shown() const { return shown_; }
    int presents() const { return presents_; }
    int typeahead_drops() const { return typeahead_drops_; }

    // Called at every key wait with its number, before the key is given:
    // a test can change the world between two keys.
    void on_wait(std::function<void(std::size_t wait)> hook) { hook_ = std::move(hook); }

    // A terminating signal that arrives after `checks` more calls of
    // check_signal: the program then sees it at the next one.
    void signal_after(int checks, int signal) {
        checks_before_signal_ = checks;
        signal_ = signal;
    }
    int signal_checks() const { return signal_checks_; }

    // The terminal's size. Smaller than the screen, it would show the notice
    // of size_notice.h, and script keys read meanwhile go through its rules.
    void set_size(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
    }
    bool too_small() const { return textmode::too_small(columns_, rows_); }

    // Long runs keep no pictures, so that memory stays flat.
    void keep_pictures(bool keep) { keep_pictures_ = keep; }

private:
    std::string script_;
    std::size_t next_ = 0;
    std::vector<Screen> pictures_;
    std::size_t waits_ = 0;
    Screen shown_;
    Screen last_wait_;
    int presents_ = 0;
    int typeahead_drops_ = 0;
    bool keep_pictures_ = true;
    int signal_ = 0;
    int checks_before_signal_ = 0;
    int signal_checks_ = 0;
    std::function<void(std::size_t)> hook_;
    int columns_ = Screen::columns;
    int rows_ = Screen::rows;
    NoticeKeys notice_keys_;
};

}  // namespace textmode

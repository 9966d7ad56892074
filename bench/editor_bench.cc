// The viewer and the editor on large texts: opening the viewer at the end of
// the text, opening the editor near the end, and the work of single keys. The
// per-key figures should not grow with the text's size.
//
//     build/bench/editor_bench --benchmark_filter=.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "kelvoran/screen/edit_state.h"
#include "kelvoran/screen/edit_text.h"
#include "kelvoran/screen/editor_view.h"
#include "kelvoran/screen/view_text.h"
#include "kelvoran/screen/windows.h"
#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace {

namespace screen = kelvoran::screen;
namespace dos = textmode::dos;

constexpr std::size_t megabyte = 1024 * 1024;

// Data-file-like lines of about 80 bytes, to `size` bytes, made once per size.
const std::string& generated_text(std::size_t size) {
    static std::map<std::size_t, std::string> texts;
    std::string& text = texts[size];
    if (text.empty()) {
        text.reserve(size + 128);
        for (long n = 0; text.size() < size; ++n)
            text += "person(\"Surname" + std::to_string(n) +
                    "\", \"First Names\", \"1 May 1800\", \"2 June 1870\", \"Town\", \"Job\").\n";
        text.resize(size);
    }
    return text;
}

std::size_t size_of(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) * megabyte;
}

textmode::ScriptedTerminal quiet_terminal(const std::string& keys) {
    textmode::ScriptedTerminal terminal{keys};
    terminal.keep_pictures(false);
    return terminal;
}

void BM_ViewerOpenAtEnd(benchmark::State& state) {
    const std::string& text = generated_text(size_of(state));
    for (auto _ : state) {
        textmode::ScriptedTerminal terminal =
            quiet_terminal(dos::extended(dos::scan::ctrl_end) + "\x1b");
        screen::Windows windows{terminal};
        windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true, screen::header_centred,
                            screen::double_border);
        screen::view_text(windows, text);
        benchmark::DoNotOptimize(terminal.shown());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Notes when the first and the last key of the script were read, so that the
// time between is the editor's work on the keys alone.
class TimingTerminal : public textmode::ScriptedTerminal {
public:
    using ScriptedTerminal::ScriptedTerminal;
    std::uint8_t read_byte(const textmode::Screen& screen) override {
        const auto now = std::chrono::steady_clock::now();
        if (reads_++ == 0) first_ = now;
        last_ = now;
        return ScriptedTerminal::read_byte(screen);
    }
    double seconds_between_first_and_last() const {
        return std::chrono::duration<double>(last_ - first_).count();
    }

private:
    std::size_t reads_ = 0;
    std::chrono::steady_clock::time_point first_, last_;
};

screen::EditResult run_editor(const std::string& text, textmode::ScriptedTerminal& terminal) {
    terminal.keep_pictures(false);
    screen::Windows windows{terminal};
    windows.make_window(19, 7, 0, "", 0, 0, 25, 80);
    windows.make_window(19, 31, 26, "", 21, 0, 4, 80, true, screen::header_centred,
                        screen::double_border);
    return screen::edit_text(windows, text, " database consultation error", "kelvoran.fdb",
                             "message", text.size() - 1000, {"tervix.hlp"}, true, true, true, false);
}

// Opening near the end and returning the text at once: the linear part.
void BM_EditorOpenAndReturn(benchmark::State& state) {
    const std::string& text = generated_text(size_of(state));
    for (auto _ : state) {
        textmode::ScriptedTerminal terminal{dos::extended(dos::scan::f10)};
        benchmark::DoNotOptimize(run_editor(text, terminal));
    }
}

// The same with 1,000 characters typed (and a line end every 50). The counter
// us_per_key is the time from the first key read to the last, over 1,000: the
// editor's work per key, drawing included, without opening and returning.
void BM_EditorType1000(benchmark::State& state) {
    const std::string& text = generated_text(size_of(state));
    std::string keys;
    for (int i = 0; i < 1000; ++i) keys += i % 50 == 49 ? '\r' : static_cast<char>('a' + i % 26);
    keys += dos::extended(dos::scan::f10);
    double typing = 0;
    for (auto _ : state) {
        TimingTerminal terminal{keys};
        const screen::EditResult result = run_editor(text, terminal);
        if (result.text.size() != text.size() + 1000) state.SkipWithError("keys were lost");
        benchmark::DoNotOptimize(result);
        typing += terminal.seconds_between_first_and_last();
    }
    state.counters["us_per_key"] = typing * 1e6 / 1000 / static_cast<double>(state.iterations());
}

// One key's work alone: the edit or move, the view update and the page drawn.
template <typename Key>
void key_loop(benchmark::State& state, Key key) {
    screen::EditState edit{generated_text(size_of(state)), size_of(state) / 2, {}};
    edit.set_page(19, 78);
    textmode::Screen cells;
    for (auto _ : state) {
        key(edit);
        edit.scroll_into_view();
        screen::draw_page(cells, edit, 1, 1, 31);
        benchmark::DoNotOptimize(cells);
    }
}

void BM_KeyTypeCharacter(benchmark::State& state) {
    int turn = 0;  // a line end now and then, so that the line stays short
    key_loop(state, [&turn](screen::EditState& edit) {
        if (++turn % 60 == 0)
            edit.enter();
        else
            edit.type('x');
    });
}

void BM_KeyBackspace(benchmark::State& state) {
    key_loop(state, [](screen::EditState& edit) { edit.backspace(); });
}

void BM_KeyDownAndUp(benchmark::State& state) {
    int turn = 0;
    key_loop(state, [&turn](screen::EditState& edit) {
        if (turn++ % 40 < 20)
            edit.down();
        else
            edit.up();
    });
}

void BM_KeyPageDownAndUp(benchmark::State& state) {
    int turn = 0;
    key_loop(state, [&turn](screen::EditState& edit) {
        if (turn++ % 10 < 5)
            edit.page_down();
        else
            edit.page_up();
    });
}

}  // namespace

BENCHMARK(BM_ViewerOpenAtEnd)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpenAndReturn)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorType1000)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyTypeCharacter)->Arg(1)->Arg(50);
BENCHMARK(BM_KeyBackspace)->Arg(1)->Arg(50);
BENCHMARK(BM_KeyDownAndUp)->Arg(1)->Arg(50);
BENCHMARK(BM_KeyPageDownAndUp)->Arg(1)->Arg(50);

BENCHMARK_MAIN();

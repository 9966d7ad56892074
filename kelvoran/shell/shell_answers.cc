#include "kelvoran/shell/shell_answers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kelvoran/answers/answer_rows.h"
#include "kelvoran/answers/command_words.h"
#include "kelvoran/shell/shell_lists.h"
#include "kelvoran/shell/suggestion_index.h"
#include "kelvoran/shell/suggestions.h"
#include "kelvoran/threads/parallel_parts.h"
#include "textmode/outside_text.h"
#include "textmode/text_encoding.h"

namespace kelvoran {
namespace {

using persons::PersonTable;

// What the left query window does with a command: the first word must be a
// keyword, the last is the surname.
struct Answer {
    int status = status_trouble;
    std::optional<std::size_t> person;     // the record found
    std::string name;                      // the surname asked for
    std::string refusal;                   // why a command is refused, on one line
    std::string meant;                     // for a name not found: the name meant, as the screen shows it
    std::vector<std::string> suggestions;  // for a name not found
};

// The words of a command in the table's encoding, and as the screen shows them.
struct CommandWords {
    WordList written, shown;
};

CommandWords command_words(const PersonTable& table, std::string_view command) {
    CommandWords words{split_words(command, table.encoding()), {}};
    for (const std::string& word : words.written) words.shown.push_back(textmode::screen_text(word, table.encoding()));
    return words;
}

// `command` is in the table's encoding; `too_long`: the command as typed was
// longer than max_question_length. The texts of the answer are in the
// table's encoding. The suggestions for a name not found are left to the
// caller.
Answer answer(const PersonTable& table, std::string_view command, bool too_long) {
    Answer result;
    if (too_long) {
        result.refusal = "The question is longer than " + std::to_string(max_question_length) + " characters.";
        return result;
    }
    const CommandWords words = command_words(table, command);
    if (words.written.empty() || !is_query_keyword(first_word(words.shown))) {
        result.refusal = one_line(unknown_keyword_message(words.written.empty() ? "" : first_word(words.written)));
        return result;
    }
    result.name = last_word(words.written);
    result.person = table.find_index(result.name);
    result.status = result.person ? status_found : status_not_found;
    if (!result.person) result.meant = meant_name(words.shown);
    return result;
}

std::string without_trailing_blanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A suggested name as it can be typed back: as shown where the locale shows
// it, else (a name past ASCII under another locale, whose stand-ins would
// name another) its UTF-8 in the shell's quoting: 'Pel'$'\303\251'.
std::string typed_back(const std::string& name, textmode::Encoding encoding, Charset charset) {
    const std::string utf8 = shown_text(name, encoding, Charset::utf8);
    if (charset == Charset::utf8 || !textmode::scan_utf8(utf8).high)
        return textmode::escaped(shown_text(name, encoding, charset), charset == Charset::utf8);
    return textmode::escaped(utf8, false);
}

// "Curie", "Curie or Currie", "Curie, Currie or Curio", as the locale shows
// them; a name past outside_text_bound bytes cut there, as messages cut a name.
std::string listed(const std::vector<std::string>& names, textmode::Encoding encoding, Charset charset) {
    std::vector<std::string> shown;
    for (const std::string& name : names) shown.push_back(typed_back(name, encoding, charset));
    return listed_with_or(shown);
}

void write_json(const PersonTable& table, const Answer& answer, std::optional<std::size_t> line,
                const ShellOutput& output) {
    static constexpr std::string_view statuses[] = {"found", "not_found", "refused"};
    std::string text = "{";
    if (line) text += "\"line\":" + std::to_string(*line) + ",";
    text += "\"status\":\"" + std::string(statuses[answer.status]) + "\"";
    if (answer.person) {
        text += ",\"record\":";
        append_record_json(text, table, *answer.person);
    } else if (answer.status == status_not_found) {
        text += ",\"suggestions\":[";
        for (std::size_t i = 0; i < answer.suggestions.size(); ++i) {
            if (i > 0) text += ',';
            append_json_string(text, answer.suggestions[i], table.encoding());
        }
        text += ']';
    } else {
        text += ",\"message\":";
        append_json_string(text, answer.refusal, table.encoding());
    }
    output.out << text << "}\n";
}

// Writes the result of one question; `line` numbers it for the stderr line
// and the JSON object, where the questions come one a line.
void write_answer(const PersonTable& table, const Answer& answer, std::optional<std::size_t> line,
                  const ShellOutput& output) {
    const std::string place = line ? "-:" + std::to_string(*line) + ": " : "";
    const textmode::Encoding encoding = table.encoding();
    if (answer.status == status_trouble)
        output.err << "kelvoran: " << place << shown_text(answer.refusal, encoding, output.charset) << '\n';
    if (!answer.suggestions.empty())
        output.err << "kelvoran: " << place << "did you mean " << listed(answer.suggestions, encoding, output.charset)
                   << "?\n";
    if (output.json) return write_json(table, answer, line, output);
    if (answer.person) {
        for (const AnswerLine& row : answer_lines(table.record(*answer.person), answer.name))
            output.out << without_trailing_blanks(shown_text(std::string(row.label) + row.value, encoding, output.charset))
                       << '\n';
    } else if (answer.status == status_not_found) {
        output.out << shown_text(one_line(not_in_database), output.charset) << '\n';
    } else {
        output.out << shown_text(answer.refusal, encoding, output.charset) << '\n';
    }
}

// The lines of the questions, each without its line end (LF or CR LF). A
// line longer than max_question_length is cut there and the rest of it
// skipped unkept, so that no line grows the memory. A line can be asked
// for only as far as its bytes have come, so that a run of questions is
// read ahead no further than it can be without waiting: what has come is
// kept for the next ask.
class QuestionReader {
public:
    explicit QuestionReader(std::istream& in) : in_(in) {}

    enum class Read { line, not_yet, end };

    // Reads the next line into `line`; `too_long` tells that it was cut.
    // Without `wait`, gives not_yet rather than wait for a byte.
    Read next(std::string& line, bool& too_long, bool wait) {
        std::streambuf& buffer = *in_.rdbuf();
        constexpr int end = std::char_traits<char>::eof();
        for (;;) {
            if (!wait && buffer.in_avail() == 0) return Read::not_yet;   // -1: the end, known at once
            const int c = buffer.sbumpc();
            if (c == end && !started_) {
                in_.setstate(std::ios::eofbit);
                return Read::end;
            }
            started_ = true;
            if (c == end || c == '\n') break;
            if (line_.size() > max_question_length)
                too_long_ = true;   // the rest of the line is skipped
            else
                line_ += static_cast<char>(c);
        }
        if (line_.ends_with('\r') && !too_long_) line_.pop_back();
        too_long = too_long_ || line_.size() > max_question_length;
        line.swap(line_);
        line_.clear();
        started_ = too_long_ = false;
        return Read::line;
    }

private:
    std::istream& in_;
    std::string line_;       // of the line being read
    bool started_ = false;   // a byte of it has been read
    bool too_long_ = false;
};

bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

int ask_command(const PersonTable& table, std::string_view command, const ShellOutput& output) {
    const bool too_long = command.size() > max_question_length;
    Answer a = answer(table, too_long ? std::string_view{} : typed_text(command, output.charset, table.encoding()), too_long);
    if (a.status == status_not_found) a.suggestions = suggested_surnames(table, a.meant);
    write_answer(table, a, std::nullopt, output);
    return a.status;
}

// The questions are answered a run at a time: those whose lines have come,
// up to a bound, so that no answer waits for a line still to come. The
// suggestions of a run with many misses are looked for on threads; the
// answers are written in the order of the questions.
int ask_each_line(const PersonTable& table, std::istream& commands, const ShellOutput& output) {
    constexpr std::size_t most_questions = 4096, most_bytes = std::size_t{1} << 20;   // in a run
    constexpr std::size_t misses_for_threads = 16;
    struct Asked {
        std::size_t number;   // the line's
        Answer answer;
    };
    int status = status_not_found;   // no question at all
    bool answered = false;
    std::size_t number = 0;
    QuestionReader reader{commands};
    Suggestions suggestions{table};
    for (bool more = true; more;) {
        std::vector<Asked> run;
        std::vector<std::size_t> misses;   // in run
        std::size_t bytes = 0;
        std::string line;
        for (bool too_long; run.size() < most_questions && bytes < most_bytes;) {
            const QuestionReader::Read read = reader.next(line, too_long, run.empty());
            if (read == QuestionReader::Read::not_yet) break;
            if (read == QuestionReader::Read::end) {
                more = false;
                break;
            }
            ++number;
            if (!too_long && is_blank_line(line)) continue;
            bytes += line.size();
            run.push_back({number, answer(table, too_long ? std::string{} : typed_text(line, output.charset, table.encoding()),
                                          too_long)});
            if (run.back().answer.status == status_not_found) misses.push_back(run.size() - 1);
        }
        const auto suggest = [&](std::size_t k) {
            Answer& miss = run[misses[k]].answer;
            miss.suggestions = suggestions(miss.meant);
        };
        threads::run_parts(misses.size(), misses.size() >= misses_for_threads ? threads::thread_limit(0) : 0, suggest);
        for (const Asked& asked : run) {
            if (answered && !output.json) output.out << '\n';
            write_answer(table, asked.answer, asked.number, output);
            status = answered ? std::max(status, asked.answer.status) : asked.answer.status;
            answered = true;
        }
        // Sent before the next line is waited for: one who asks a line at
        // a time, at the terminal or from a program, has each answer then.
        output.out.flush();
    }
    return status;
}

}  // namespace kelvoran

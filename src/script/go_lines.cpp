#include "script/go_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "script/sql_lexer.h"
#include "script/text_window.h"

namespace rss {

namespace {

// What the scan stops at, for each ASCII character: where a GO line may begin, code may stop being
// code, or a variable stands; and, while they matter, the first letters of GOTO, RETURN and THROW.
constexpr std::uint8_t kAlways = 1;
constexpr std::uint8_t kJumpInitial = 2;
constexpr auto kStops = [] {
    std::array<std::uint8_t, 128> stops{};
    for (char16_t c = 0; c < 128; ++c) {
        const sql::CharacterKind kind = sql::KindOf(c);
        if (kind == sql::CharacterKind::kLineBreak || kind == sql::CharacterKind::kOpening || c == u'@') {
            stops[c] = kAlways;
        }
    }
    for (const char16_t c : std::u16string_view(u"GgRrTt")) {
        stops[c] = kJumpInitial;
    }
    return stops;
}();

bool IsJump(TextView word) {
    return EqualsIgnoringAsciiCase(word, u"GOTO") || EqualsIgnoringAsciiCase(word, u"RETURN") ||
           EqualsIgnoringAsciiCase(word, u"THROW");
}

class GoLineScan {
public:
    explicit GoLineScan(ScriptTextSource& source) : window_(source) {}
    explicit GoLineScan(TextView text) : window_(text) {}

    ScriptGoLines Run() && {
        for (;;) {
            try {
                Scan();
                return std::move(found_);
            } catch (const TextCutShort&) {
                // The character before stays, to tell whether a word begins where the scan resumes.
                const std::size_t before = resume_ > 0 ? 1 : 0;
                window_.DropBefore(resume_ - before);
                i_ = before;
                resume_ = before;
                window_.Extend(std::max<std::size_t>(1, window_.text().size() / 16));
            }
        }
    }

private:
    void Scan() {
        const TextView text = window_.text();
        if (!first_line_done_) {
            if (const std::optional<sql::GoLine> go = GoLineAt(0)) {
                Found(*go);
                i_ = go->end;
            }
            first_line_done_ = true;
        }
        while (i_ < text.size()) {
            // Once a variable or a jump is known, the words no longer change what the survey tells.
            const std::uint8_t stops = !found_.at_signs && !found_.jumps ? kAlways | kJumpInitial : kAlways;
            while (i_ < text.size() && (text[i_] >= 128 || (kStops[text[i_]] & stops) == 0)) {
                ++i_;
            }
            resume_ = i_;
            if (i_ == text.size()) {
                break;
            }
            if (sql::IsLineBreak(text[i_])) {
                ++i_;
                if (const std::optional<sql::GoLine> go = GoLineAt(i_)) {
                    Found(*go);
                    i_ = go->end;
                }
                continue;
            }
            if (text[i_] == u'@') {
                found_.at_signs = true;
                ++i_;
                continue;
            }
            if (sql::IsWordCharacter(text[i_])) {
                // Only a whole word is a jump; the scan goes on inside it, where a "@" may stand.
                if (i_ == 0 || !sql::IsWordCharacter(text[i_ - 1])) {
                    const std::size_t end = sql::WordEnd(text, i_);
                    window_.Need(end);
                    found_.jumps = found_.jumps || IsJump(text.substr(i_, end - i_));
                }
                ++i_;
                continue;
            }
            const std::size_t past = sql::SkipLiteralOrComment(text, i_);
            window_.Need(past);
            i_ = past == i_ ? i_ + 1 : past;
        }
        resume_ = i_;
        if (!window_.complete()) {
            throw TextCutShort{};
        }
    }

    std::optional<sql::GoLine> GoLineAt(std::size_t line_start) const {
        std::size_t reached = 0;
        std::optional<sql::GoLine> go = sql::MatchGoLine(window_.text(), line_start, reached);
        window_.Need(reached);
        return go;
    }

    void Found(const sql::GoLine& go) {
        found_.present = true;
        if (go.count > 1) {
            found_.repeated_batches.push_back(batch_start_);
        }
        batch_start_ = window_.base() + go.end;
    }

    TextWindow window_;
    ScriptGoLines found_;
    std::uint64_t batch_start_ = 0;
    std::size_t i_ = 0;
    std::size_t resume_ = 0;
    bool first_line_done_ = false;
};

}  // namespace

ScriptGoLines FindGoLines(ScriptTextSource& source) {
    return GoLineScan(source).Run();
}

ScriptGoLines FindGoLines(TextView text) {
    return GoLineScan(text).Run();
}

}  // namespace rss

#include "script/go_lines.h"

#include <algorithm>
#include <optional>

#include "script/sql_lexer.h"
#include "script/text_window.h"

namespace rss {

namespace {

// Where a GO line may begin, code may stop being code, or a variable stands.
bool MayMatter(char16_t c) {
    const sql::CharacterKind kind = sql::KindOf(c);
    return kind == sql::CharacterKind::kLineBreak || kind == sql::CharacterKind::kOpening || c == u'@';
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
                i_ = resume_;
                window_.DropBefore(i_);
                i_ = 0;
                resume_ = 0;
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
            while (i_ < text.size() && !MayMatter(text[i_])) {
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

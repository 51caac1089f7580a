// Cuts arbitrary text and checks the pieces against a reference scanner written apart from the
// cutter: the pieces joined with ";" give the text back, and the cuts are exactly the ";" that
// stand outside every literal, quoted or bracketed identifier and comment.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "automation/text.h"
#include "script/statement_splitter.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// One character at a time, with the state spelled out.
std::vector<std::size_t> ReferenceCuts(rss::TextView text) {
    enum class State { kCode, kQuoted, kLineComment, kBlockComment };
    State state = State::kCode;
    char16_t close = 0;
    std::size_t depth = 0;
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool has_next = i + 1 < text.size();
        const char16_t next = has_next ? text[i + 1] : 0;
        switch (state) {
            case State::kCode:
                if (c == u';') {
                    cuts.push_back(i);
                } else if (c == u'\'' || c == u'"' || c == u'[') {
                    state = State::kQuoted;
                    close = c == u'[' ? u']' : c;
                } else if (c == u'-' && has_next && next == u'-') {
                    state = State::kLineComment;
                    ++i;
                } else if (c == u'/' && has_next && next == u'*') {
                    state = State::kBlockComment;
                    depth = 1;
                    ++i;
                }
                break;
            case State::kQuoted:
                if (c == close) {
                    if (has_next && next == close) {
                        ++i;
                    } else {
                        state = State::kCode;
                    }
                }
                break;
            case State::kLineComment:
                if (c == u'\r' || c == u'\n') {
                    state = State::kCode;
                }
                break;
            case State::kBlockComment:
                if (c == u'/' && has_next && next == u'*') {
                    ++depth;
                    ++i;
                } else if (c == u'*' && has_next && next == u'/') {
                    ++i;
                    if (--depth == 0) {
                        state = State::kCode;
                    }
                }
                break;
        }
    }
    return cuts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One code unit per byte keeps the quote, bracket and comment characters frequent; a byte pair
    // marked by a leading 0xFF gives any other unit.
    rss::Text text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            text += static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else {
            text += static_cast<char16_t>(data[i]);
        }
    }
    const std::vector<rss::TextView> pieces = rss::SplitStatements(text);
    if (text.empty()) {
        Check(pieces.empty());
        return 0;
    }
    rss::Text joined;
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Every piece views the text, right after the previous cut.
        const auto offset = static_cast<std::size_t>(pieces[i].data() - text.data());
        Check(offset == (i == 0 ? 0 : cuts.back() + 1));
        Check(offset + pieces[i].size() <= text.size());
        if (i + 1 < pieces.size()) {
            cuts.push_back(offset + pieces[i].size());
        }
        joined += i == 0 ? u"" : u";";
        joined += pieces[i];
    }
    Check(joined == text);
    Check(cuts == ReferenceCuts(text));
    return 0;
}

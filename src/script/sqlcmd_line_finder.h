#pragma once

#include "automation/text.h"
#include "script/script_text_source.h"
#include "script/sqlcmd_lexer.h"
#include "script/text_buffer.h"

namespace rss {

// Hands a script's text on unchanged, as its source gives it, and notes on the way whether a sqlcmd
// command line stands in it (see ClassifyLineHead), which puts the script in sqlcmd mode.
class SqlcmdLineFinder final : public ScriptTextSource {
public:
    explicit SqlcmdLineFinder(ScriptTextSource& source) : source_(source) {}

    bool ReadMore(TextBuffer& text) override;
    // Whether a command line stood in what was handed on so far.
    bool found() const { return found_; }

private:
    void Scan(TextView part);

    ScriptTextSource& source_;
    SqlcmdLexer lexer_;
    // A line's start, from its first character that is not a blank, while it may be a command line.
    Text head_;
    bool in_head_ = false;
    bool found_ = false;
};

}  // namespace rss

/*
 * Keeps every fake's events in arrival order and answers a test's questions by filtering that one
 * list: all lines, only chosen kinds, all but chosen kinds, or the host calls. The calls can be
 * narrowed to one member of one object. Only RecordCall attaches a HostCall, so Calls never
 * returns anything that a plain Record added, and Clear empties lines and calls together.
 */
#include "fakes/journal.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace rss::fakes {

void Journal::Record(EventKind kind, std::string line) {
    entries_.push_back({kind, std::move(line), std::nullopt});
}

void Journal::RecordCall(HostCall call, std::string line) {
    entries_.push_back({EventKind::kInvoke, std::move(line), std::move(call)});
}

std::vector<std::string> Journal::Lines() const {
    std::vector<std::string> lines;
    for (const JournalEntry& entry : entries_) {
        lines.push_back(entry.line);
    }
    return lines;
}

std::vector<std::string> Journal::Lines(std::initializer_list<EventKind> kinds) const {
    std::vector<std::string> lines;
    for (const JournalEntry& entry : entries_) {
        // An empty kinds list gives no lines here, and every line in LinesWithout.
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) {
            lines.push_back(entry.line);
        }
    }
    return lines;
}

std::vector<std::string> Journal::LinesWithout(std::initializer_list<EventKind> kinds) const {
    std::vector<std::string> lines;
    for (const JournalEntry& entry : entries_) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) {
            lines.push_back(entry.line);
        }
    }
    return lines;
}

std::vector<HostCall> Journal::Calls() const {
    std::vector<HostCall> calls;
    for (const JournalEntry& entry : entries_) {
        if (entry.call) {
            calls.push_back(*entry.call);
        }
    }
    return calls;
}

std::vector<HostCall> Journal::Calls(TextView object, TextView member) const {
    std::vector<HostCall> calls;
    for (const JournalEntry& entry : entries_) {
        if (entry.call && entry.call->object == object && entry.call->member == member) {
            calls.push_back(*entry.call);
        }
    }
    return calls;
}

std::string Quoted(TextView text) {
    std::string quoted = "\"";
    // Escaping works on the UTF-8 bytes, and bytes of multi-byte characters are 0x80 or above, so
    // they pass through unchanged.
    for (const char c : ToUtf8(text)) {
        if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace rss::fakes

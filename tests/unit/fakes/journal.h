#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "automation/object.h"
#include "automation/text.h"
#include "automation/value.h"

namespace rss::fakes {

// What a fake saw, in the order it happened; shared by every fake of one test so that a test can
// assert the exact sequence of host calls, boxes, pointer changes, file accesses and ends.
enum class EventKind { kCreate, kInvoke, kRelease, kBox, kPointer, kFile, kPicker, kWindow, kConsole, kEnd };

struct RecordedArgument {
    // As the callee received it, before any write-back.
    Value value;
    bool by_reference = false;

    Value::Kind kind() const { return value.kind(); }
};

struct HostCall {
    Text object;
    Text member;
    Invocation invocation = Invocation::kCall;
    std::vector<RecordedArgument> arguments;
};

struct JournalEntry {
    EventKind kind;
    // One readable line, e.g. `App.OpenCompany(&"C:\co.smc", "", &"", &"")`.
    std::string line;
    // Set for kInvoke only.
    std::optional<HostCall> call;
};

class Journal {
public:
    void Record(EventKind kind, std::string line);
    void RecordCall(HostCall call, std::string line);

    const std::vector<JournalEntry>& entries() const { return entries_; }
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(std::initializer_list<EventKind> kinds) const;
    std::vector<std::string> LinesWithout(std::initializer_list<EventKind> kinds) const;
    std::vector<HostCall> Calls() const;
    // The calls of one member of one object, by their exact names.
    std::vector<HostCall> Calls(TextView object, TextView member) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<JournalEntry> entries_;
};

// A text as a journal line shows it: in double quotes, as UTF-8, with CR, LF and other control
// characters escaped so that a line stays one line.
std::string Quoted(TextView text);

}  // namespace rss::fakes

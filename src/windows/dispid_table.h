#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>

#include "automation/text.h"

namespace rss::win {

// The DISPIDs of one automation object by member name, as its GetIDsOfNames gave them. COM keeps an
// object's DISPIDs fixed for as long as it lives, and an object is known by its IUnknown: every
// reference the program holds to one object shares one table, which goes with the last of them, so a
// name is looked up once per object and never answered with a DISPID of another object. For the one
// user-interface thread that holds the objects.
class DispIdTable {
public:
    // The table of the object whose identity (its IUnknown) is `identity`: the one the program's other
    // references to it share, or a new one. Null is an identity of its own, shared with nothing.
    static std::shared_ptr<DispIdTable> For(IUnknown* identity);

    DispIdTable(const DispIdTable&) = delete;
    DispIdTable& operator=(const DispIdTable&) = delete;
    ~DispIdTable();

    std::optional<DISPID> Find(TextView member) const;
    void Add(TextView member, DISPID id);

private:
    explicit DispIdTable(IUnknown* identity) : identity_(identity) {}

    IUnknown* identity_;
    std::map<Text, DISPID, std::less<>> ids_;
};

}  // namespace rss::win

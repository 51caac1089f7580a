/*
 * Shares one DISPID cache per live COM object. For keys a process-wide map of weak pointers by
 * IUnknown address, so every DispatchObject for the same object gets the same table. The table's
 * destructor removes its map entry once the last owner lets it go.
 */
#include "windows/dispid_table.h"

namespace rss::win {

namespace {

// The tables alive, by identity; an entry goes when its table does.
std::map<IUnknown*, std::weak_ptr<DispIdTable>>& LiveTables() {
    static std::map<IUnknown*, std::weak_ptr<DispIdTable>> tables;
    return tables;
}

}  // namespace

std::shared_ptr<DispIdTable> DispIdTable::For(IUnknown* identity) {
    if (identity == nullptr) {
        return std::shared_ptr<DispIdTable>(new DispIdTable(nullptr));
    }
    // For an identity not seen before, operator[] inserts an empty weak pointer, which lock() then
    // reports as expired.
    std::weak_ptr<DispIdTable>& slot = LiveTables()[identity];
    if (std::shared_ptr<DispIdTable> table = slot.lock()) {
        return table;
    }
    std::shared_ptr<DispIdTable> table(new DispIdTable(identity));
    slot = table;
    return table;
}

DispIdTable::~DispIdTable() {
    if (identity_ == nullptr) {
        return;
    }
    auto& tables = LiveTables();
    const auto entry = tables.find(identity_);
    if (entry != tables.end() && entry->second.expired()) {
        tables.erase(entry);
    }
}

std::optional<DISPID> DispIdTable::Find(TextView member) const {
    const auto found = ids_.find(member);
    if (found == ids_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void DispIdTable::Add(TextView member, DISPID id) {
    ids_.emplace(Text(member), id);
}

}  // namespace rss::win

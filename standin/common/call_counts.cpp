#include "common/call_counts.h"

#include "common/files.h"
#include "common/journal.h"
#include "common/registry.h"
#include "common/text.h"

namespace standin {

namespace {

// The server's objects live on its one apartment thread.
unsigned long long g_lookups = 0;
unsigned long long g_invokes = 0;

}  // namespace

void CountNameLookup() {
    ++g_lookups;
}

void CountInvoke() {
    ++g_invokes;
}

void WriteCallCounts() {
    const auto path = ReadRegistryText(HKEY_CURRENT_USER, kStandInKey, kCallCountsValue);
    if (path && !path->empty()) {
        AppendToFile(*path, ToUtf8(L"lookups " + std::to_wstring(g_lookups) + L" invokes " +
                                   std::to_wstring(g_invokes) + L"\n"));
    }
}

}  // namespace standin

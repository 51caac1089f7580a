#pragma once

#include <string>

namespace standin {

// How many times a server's process was asked, over COM, for a member's DISPID and for an Invoke: the
// round trips that a client's calls cost. When HKEY_CURRENT_USER\<kStandInKey> has the text value
// "CallCounts", the path of a file, the process adds "lookups <n> invokes <n>" to it as it ends.
inline constexpr wchar_t kCallCountsValue[] = L"CallCounts";

void CountNameLookup();
void CountInvoke();
// Adds this process's counts to the file that the registry names, if it names one.
void WriteCallCounts();

}  // namespace standin

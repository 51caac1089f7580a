#pragma once

#include <windows.h>

#include "automation/object.h"

namespace rss::win {

// The registry reader component, in process. Its one member, ReadRegistryString (any letter case),
// takes the hive as a 32-bit number (0x80000001 for HKEY_CURRENT_USER), the key, the value name and
// the text that receives the value, all by reference. A missing key or value, or a value that is
// not text, gives the empty text; REG_EXPAND_SZ values come back expanded.
class RegistryReader final : public Object {
public:
    Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) override;
};

// The text value `value_name` under `key` of `hive`; the empty text when it is missing or not
// text. Raises Failure for any other error of the registry.
Text ReadRegistryText(HKEY hive, TextView key, TextView value_name);

}  // namespace rss::win

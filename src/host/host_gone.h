#pragma once

#include <cstdint>

namespace rss::host {

// A call failed because the host's process is gone or cannot be reached: RPC_S_SERVER_UNAVAILABLE,
// RPC_S_CALL_FAILED, RPC_S_CALL_FAILED_DNE, RPC_E_SERVER_DIED, RPC_E_SERVER_DIED_DNE and
// RPC_E_DISCONNECTED. No later call can succeed.
constexpr bool IsHostGone(std::uint32_t number) {
    switch (number) {
        case 0x800706BA:
        case 0x800706BE:
        case 0x800706BF:
        case 0x80010007:
        case 0x80010012:
        case 0x80010108:
            return true;
        default:
            return false;
    }
}

}  // namespace rss::host

#pragma once

#include "common/dispatch.h"

namespace standin {

// ADO's Connection class id, which the stand-in takes over, and the _Connection interface it answers.
inline constexpr CLSID kAdoConnectionClassId = {0x00000514,
                                                0x0000,
                                                0x0010,
                                                {0x80, 0x00, 0x00, 0xaa, 0x00, 0x6d, 0x2e, 0xa4}};
inline constexpr IID kAdoConnectionInterfaceId = {0x00000550,
                                                  0x0000,
                                                  0x0010,
                                                  {0x80, 0x00, 0x00, 0xaa, 0x00, 0x6d, 0x2e, 0xa4}};

// A new, closed connection: State, Close, Mode, ConnectionTimeout, CommandTimeout, ConnectionString,
// Open and Execute, for the SQLOLEDB provider over the stand-in's SQL servers (sql_servers.h).
ComPtr<ServedObject> CreateAdoConnection();

}  // namespace standin

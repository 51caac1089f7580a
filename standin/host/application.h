#pragma once

#include "common/dispatch.h"

namespace standin {

// The class id of the host stand-in's application object, ProgID "VOZuz4.Application".
// {6E1F3C52-8B7A-4D0E-9C35-2A41B7D05E19}
inline constexpr CLSID kApplicationClassId = {0x6e1f3c52,
                                              0x8b7a,
                                              0x4d0e,
                                              {0x9c, 0x35, 0x2a, 0x41, 0xb7, 0xd0, 0x5e, 0x19}};
inline constexpr wchar_t kApplicationProgId[] = L"VOZuz4.Application";

// A new application object: BeginApplication, OpenCompany, company, CloseCompany, CurrentCompanyFile.
ComPtr<ServedObject> CreateApplication();

}  // namespace standin

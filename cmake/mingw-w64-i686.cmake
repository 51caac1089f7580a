# The 32-bit Windows program, the one users get (the host application is a 32-bit program).
set(RSS_MINGW_MACHINE i686)
set(CMAKE_SYSTEM_PROCESSOR x86)
# 4 GB of address space instead of 2; a 64-bit program has it always (and its linker has no such flag).
set(RSS_MINGW_MACHINE_EXE_LINKER_FLAGS -Wl,--large-address-aware)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# The 64-bit Windows program, for hosts whose automation server is a 64-bit in-process one.
set(RSS_MINGW_MACHINE x86_64)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

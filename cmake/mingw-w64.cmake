# Cross build for Windows with Debian's mingw-w64 (posix threads); tests run under Wine. Included by the
# toolchain file of each machine, which sets RSS_MINGW_MACHINE (i686 or x86_64), CMAKE_SYSTEM_PROCESSOR
# and the flags that only its PE format has (RSS_MINGW_MACHINE_EXE_LINKER_FLAGS) first: both machines
# build with this one set of tools and flags.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${RSS_MINGW_MACHINE}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${RSS_MINGW_MACHINE}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${RSS_MINGW_MACHINE}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${RSS_MINGW_MACHINE}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
# Static runtime: without it the programs need the compiler's DLLs beside them. No time stamp in the
# PE header, so that two builds of one commit give the same bytes. The stdcall fix-up lets a DLL's .def
# name its exports plainly, as 32-bit Windows decorates stdcall names (DllGetClassObject@12).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp ${RSS_MINGW_MACHINE_EXE_LINKER_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp -Wl,--enable-stdcall-fixup")

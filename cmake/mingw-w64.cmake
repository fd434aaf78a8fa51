# Cross-compiles for 64-bit Windows with MinGW-w64; the posix thread model gives the standard
# library its threads and mutexes.
# KERFAN_MINGW_PREFIX names the folder of libraries cross-built for the target (Qt and the
# others of scripts/windows-libraries.sh). Without it, as for the core tests, programs are linked
# statically so they run under Wine alone; with it they share one C++ runtime with Qt's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KERFAN_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${KERFAN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT KERFAN_MINGW_PREFIX)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
find_program(KERFAN_WINE NAMES wine64 wine)
if(KERFAN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KERFAN_WINE})
endif()

# Cross-compiles sidstar.exe for 64-bit Windows with Debian's MinGW-w64, and
# runs what it builds under wine, so ctest can drive the Windows test binary
# from Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX-threads flavour: its C++ library has std::thread and std::mutex,
# which the Win32-threads flavour of this GCC lacks.
set(SIDSTAR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SIDSTAR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SIDSTAR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SIDSTAR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SIDSTAR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every binary carries its C and C++ runtimes and the threads library, so it
# runs alone on a bare Windows or wine without any MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(SIDSTAR_WINE NAMES wine wine64)
if(SIDSTAR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SIDSTAR_WINE})
endif()

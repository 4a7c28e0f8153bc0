# Shared by the Linux cross toolchains (aarch64-linux-gnu.cmake,
# s390x-linux-gnu.cmake): Debian's cross compiler for the triple in
# SIDSTAR_CROSS_TRIPLE, and qemu-user to run what it builds, so ctest drives
# the target's test binary from an x86-64 host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${SIDSTAR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SIDSTAR_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${SIDSTAR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static executables carry their C and C++ runtimes, so qemu runs them
# without a root of the target's libraries. GCC links them at a fixed
# address even where the hardening asks for PIE; these builds are for
# testing only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(SIDSTAR_QEMU qemu-${SIDSTAR_QEMU_ARCH})
if(SIDSTAR_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SIDSTAR_QEMU})
endif()

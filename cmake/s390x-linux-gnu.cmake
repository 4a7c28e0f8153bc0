# Cross-compiles for IBM Z Linux (s390x), a big-endian processor, with
# Debian's g++-s390x-linux-gnu; ctest runs the tests under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SIDSTAR_CROSS_TRIPLE s390x-linux-gnu)
set(SIDSTAR_QEMU_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Cross-compiles for 64-bit ARM Linux (arm64) with Debian's
# g++-aarch64-linux-gnu; ctest runs the tests under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SIDSTAR_CROSS_TRIPLE aarch64-linux-gnu)
set(SIDSTAR_QEMU_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Floating point as the source writes it, on every target: GCC and clang
# fuse a multiplication and an addition into one instruction (FMA) where the
# processor has it (arm64, s390x, x86-64 with -march=native), which rounds
# once instead of twice. The maps' layout decides on the last bits, so a
# fused build would place labels otherwise than an unfused one. Given as a
# compile option, it comes after CMAKE_CXX_FLAGS and the distribution's
# CXXFLAGS on every command line, so none of those can turn fusing back on.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffp-contract=off)
elseif(MSVC)
  add_compile_options(/fp:precise)
endif()

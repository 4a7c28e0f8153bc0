# The flags a distribution builds with, and hardening wherever the toolchain
# has it. CMake takes CXXFLAGS and LDFLAGS from the environment at the first
# configure; CPPFLAGS it ignores, so it is taken here the same way, once.
# Every hardening flag is tried on the compiler or linker first and left out
# where it does not apply; one the caller already gives is not given twice.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(SIDSTAR_HARDENING "Build with stack protection, fortified library calls, PIE and full RELRO" ON)

# Preprocessor flags join the compiler flags at the first configure, like
# CXXFLAGS; a word already there (debhelper appends CPPFLAGS to CXXFLAGS
# itself) is not added again.
if(NOT DEFINED CACHE{SIDSTAR_CPPFLAGS_TAKEN})
  set(flags "${CMAKE_CXX_FLAGS}")
  separate_arguments(cppflags UNIX_COMMAND "$ENV{CPPFLAGS}")
  foreach(flag IN LISTS cppflags)
    string(FIND " ${flags} " " ${flag} " at)
    if(at EQUAL -1)
      string(APPEND flags " ${flag}")
    endif()
  endforeach()
  string(STRIP "${flags}" flags)
  set(CMAKE_CXX_FLAGS "${flags}" CACHE STRING "Flags used by the CXX compiler during all build types." FORCE)
  set(SIDSTAR_CPPFLAGS_TAKEN ON CACHE INTERNAL "CPPFLAGS from the environment are in CMAKE_CXX_FLAGS")
endif()

# MinGW's stack protector needs libssp beside the program and its linker has
# no RELRO; the Windows executable keeps the ASLR and DEP its linker marks by
# default.
if(NOT SIDSTAR_HARDENING OR WIN32)
  return()
endif()

function(sidstar_add_compile_flag flag)
  string(FIND " ${CMAKE_CXX_FLAGS} " " ${flag} " given)
  if(NOT given EQUAL -1)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "SIDSTAR_HAS${flag}" result)
  check_cxx_compiler_flag("${flag}" ${result})
  if(${result})
    add_compile_options("${flag}")
  endif()
endfunction()

sidstar_add_compile_flag(-fstack-protector-strong)
sidstar_add_compile_flag(-fstack-clash-protection)
# Control-flow protection is x86's (CET), branch protection arm64's (PAC and
# BTI); clang takes either on any target and warns at every compile.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
  sidstar_add_compile_flag(-fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  sidstar_add_compile_flag(-mbranch-protection=standard)
endif()

# Fortified library calls need the optimiser and stand in the way of the
# sanitizers' own checks, so Debug, sanitizer and fuzz builds go without.
# Level 3 checks sizes known only at run time as well (glibc 2.34 and GCC 12
# or clang 16; older ones take it as 2); a level the caller gives is kept.
set(all_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE}")
if(NOT all_flags MATCHES "_FORTIFY_SOURCE|-fsanitize" AND NOT SIDSTAR_BUILD_FUZZ)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=3>)
endif()

check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

foreach(keyword relro now)
  check_linker_flag(CXX LINKER:-z,${keyword} SIDSTAR_LINKS_Z_${keyword})
  if(SIDSTAR_LINKS_Z_${keyword})
    add_link_options(LINKER:-z,${keyword})
  endif()
endforeach()

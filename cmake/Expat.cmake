# The XML parser behind --import: expat. Defines the target sidstar::expat
# for the layers that read XML.
#
# Native builds take the library the system ships (libexpat1-dev). Cross
# builds (Windows, arm64, s390x) have no such library for their target: they
# compile Debian's source of it, patches applied, with their own toolchain
# and link it in statically. tools/fetch-expat-source.sh, which
# tools/install-deps.sh windows|cross runs, unpacks that source into
# build/deps/expat.
#
# Both are built with DTD support, which is also what holds the guard against
# entity amplification; expat.h declares that guard's settings only where
# XML_DTD is defined, which its users must do themselves: sidstar::expat
# does it for them.
#
# Expat 2.6.0, and the security updates that carry its fix back to older
# releases (Debian's source for the cross builds does), put off parsing an
# unfinished token again until its bytes have doubled: the import's feed
# (src/import/xml_feed.cc) turns that on where the header declares it, seen
# from SIDSTAR_EXPAT_REPARSE_DEFERRAL, and else grows its chunks itself.
include(CheckCXXSourceCompiles)
function(sidstar_expat_features target include_dir)
  set(CMAKE_REQUIRED_INCLUDES "${include_dir}")
  set(CMAKE_REQUIRED_QUIET ON)
  # Declared is enough: the library is not built yet in the cross builds.
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  check_cxx_source_compiles("#include <expat.h>
    XML_Bool (*enable)(XML_Parser, XML_Bool) = XML_SetReparseDeferralEnabled;"
    SIDSTAR_EXPAT_REPARSE_DEFERRAL)
  if(SIDSTAR_EXPAT_REPARSE_DEFERRAL)
    target_compile_definitions(${target} INTERFACE SIDSTAR_EXPAT_REPARSE_DEFERRAL=1)
    message(STATUS "expat defers reparsing long tokens")
  else()
    message(STATUS "expat without reparse deferral: the import grows its chunks for long tokens")
  endif()
endfunction()

if(NOT CMAKE_CROSSCOMPILING)
  find_package(EXPAT 2.4 REQUIRED)
  target_compile_definitions(EXPAT::EXPAT INTERFACE XML_DTD=1)
  sidstar_expat_features(EXPAT::EXPAT "${EXPAT_INCLUDE_DIRS}")
  add_library(sidstar::expat ALIAS EXPAT::EXPAT)
  return()
endif()

set(SIDSTAR_EXPAT_SOURCE "${CMAKE_SOURCE_DIR}/build/deps/expat" CACHE PATH
    "Debian's source package of expat, unpacked, for the cross builds")
if(NOT EXISTS "${SIDSTAR_EXPAT_SOURCE}/expat/CMakeLists.txt")
  message(FATAL_ERROR "The cross builds compile expat from Debian's source package, which is not "
                      "in ${SIDSTAR_EXPAT_SOURCE}: run tools/install-deps.sh windows (for the "
                      "Windows build) or tools/install-deps.sh cross (arm64, s390x) first.")
endif()
# A newer source fetched later configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SIDSTAR_EXPAT_SOURCE}/expat/CMakeLists.txt")

enable_language(C)
# The library alone, static, as Debian configures it otherwise (DTD and
# namespaces in, the default context); nothing of it installed. Debian's
# patches test `XML_DTD == 1`, as its autotools build defines it, where
# expat's CMake build would define it empty: it is defined below instead.
set(EXPAT_DTD OFF)
set(EXPAT_SHARED_LIBS OFF)
set(EXPAT_BUILD_TOOLS OFF)
set(EXPAT_BUILD_EXAMPLES OFF)
set(EXPAT_BUILD_TESTS OFF)
set(EXPAT_BUILD_DOCS OFF)
set(EXPAT_BUILD_FUZZERS OFF)
set(EXPAT_BUILD_PKGCONFIG OFF)
set(EXPAT_ENABLE_INSTALL OFF)
# Its configuration summary would fill the configure output.
set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
add_subdirectory("${SIDSTAR_EXPAT_SOURCE}/expat" "${CMAKE_BINARY_DIR}/expat" EXCLUDE_FROM_ALL)
unset(CMAKE_MESSAGE_LOG_LEVEL)
target_compile_definitions(expat PUBLIC XML_DTD=1)
# Its warnings are for its maintainers; ours stay readable.
target_compile_options(expat PRIVATE -w)
# expat's own build marks the static library XML_STATIC for Windows users,
# so its functions are not looked for in a DLL.
sidstar_expat_features(expat "${SIDSTAR_EXPAT_SOURCE}/expat/lib")
add_library(sidstar::expat ALIAS expat)
file(STRINGS "${SIDSTAR_EXPAT_SOURCE}/debian/changelog" expat_release LIMIT_COUNT 1)
string(REGEX MATCH "\\(([^)]*)\\)" expat_release "${expat_release}")
message(STATUS "expat ${CMAKE_MATCH_1} from Debian's source, linked statically")

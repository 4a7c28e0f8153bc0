# sidstar.exe's version resource and application manifest, compiled by the
# resource compiler of the toolchain (windres for MinGW-w64).
enable_language(RC)
file(STRINGS LICENSE copyright_line REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" SIDSTAR_COPYRIGHT "${copyright_line}")
set(SIDSTAR_MANIFEST ${CMAKE_SOURCE_DIR}/src/main/sidstar.manifest)
configure_file(src/main/sidstar.rc.in ${CMAKE_BINARY_DIR}/sidstar.rc @ONLY)
target_sources(sidstar PRIVATE ${CMAKE_BINARY_DIR}/sidstar.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/sidstar.rc APPEND PROPERTY OBJECT_DEPENDS ${SIDSTAR_MANIFEST})

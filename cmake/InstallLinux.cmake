# The Linux installation, which the .deb and the .tar.gz hold: the binary, the
# compressed manual page and, in the doc folder, the user documents, the
# changelog, the copyright file and the example tree.
configure_file(CHANGELOG.md ${CMAKE_BINARY_DIR}/changelog COPYONLY)

# The copyright file in Debian's machine-readable format, made from LICENSE so
# that the licence is written once: its copyright line, then its text with
# blank lines as " ." as the format wants.
file(READ LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n" _ "${license}")
set(SIDSTAR_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" license_text "${license}")
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " SIDSTAR_LICENSE_TEXT " ${license_text}")
configure_file(cmake/debian-copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)

# Debian wants manual pages and changelogs compressed at the highest level;
# without a name or time in the gzip header a rebuilt package is identical.
find_program(SIDSTAR_GZIP gzip REQUIRED)
foreach(name sidstar.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.gz
                     COMMAND ${SIDSTAR_GZIP} -9nkf ${name}
                     DEPENDS ${CMAKE_BINARY_DIR}/${name}
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
add_custom_target(compressed_docs ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/sidstar.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)

install(TARGETS sidstar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/sidstar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${SIDSTAR_USER_DOCS} ${CMAKE_BINARY_DIR}/changelog.gz
              ${CMAKE_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The .tar.gz alone carries LICENSE under its own name; the .deb has it as
# the copyright file only, since Debian wants no second copy of the licence.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT archive_licence EXCLUDE_FROM_ALL)

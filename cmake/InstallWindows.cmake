# The Windows installation, which the .zip holds, to be used where it is
# unpacked: sidstar.exe with the README, the licences, the changelog, the
# manual as plain text and the other documents beside it, and the example
# tree to try it on.
install(TARGETS sidstar RUNTIME DESTINATION .)
install(FILES README.md CHANGELOG.md ${SIDSTAR_USER_DOCS} DESTINATION .)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
# expat is linked into sidstar.exe, and its licence asks for its notice to
# go along.
install(FILES ${SIDSTAR_EXPAT_SOURCE}/expat/COPYING DESTINATION . RENAME LICENSE-expat.txt)
install(DIRECTORY examples/demo DESTINATION examples)

# Windows has no man: the manual page goes along rendered as plain text, with
# groff from the machine that builds the .zip.
find_program(SIDSTAR_GROFF groff)
if(SIDSTAR_GROFF)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sidstar.txt
                     COMMAND ${CMAKE_COMMAND} -DGROFF=${SIDSTAR_GROFF}
                             -DPAGE=${CMAKE_BINARY_DIR}/sidstar.1
                             -DTEXT=${CMAKE_BINARY_DIR}/sidstar.txt
                             -P ${CMAKE_SOURCE_DIR}/cmake/RenderManual.cmake
                     DEPENDS ${CMAKE_BINARY_DIR}/sidstar.1 ${CMAKE_SOURCE_DIR}/cmake/RenderManual.cmake)
  add_custom_target(manual_text ALL DEPENDS ${CMAKE_BINARY_DIR}/sidstar.txt)
  install(FILES ${CMAKE_BINARY_DIR}/sidstar.txt DESTINATION .)
else()
  message(WARNING "groff not found: the .zip will lack the manual (sidstar.txt)")
endif()

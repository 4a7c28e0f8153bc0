# Installation layout and packages: a .deb and a .tar.gz on Linux, a .zip on Windows.
include(GNUInstallDirs)

set(SIDSTAR_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
configure_file(docs/sidstar.1 ${CMAKE_BINARY_DIR}/sidstar.1 @ONLY)

install(TARGETS sidstar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/sidstar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/format.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME sidstar)
set(CPACK_PACKAGE_VENDOR "sidstar")
set(CPACK_PACKAGE_CONTACT "sidstar maintainers <sidstar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converts SID and STAR procedure files into sectioned key=value region files")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)

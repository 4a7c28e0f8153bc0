# Installation layout and archives: a .tar.gz on Linux, a .zip on Windows
# (debian/ builds the .deb). Where --help and the manual page send users is
# set once here, from the layout, so the text always matches the
# installation; each platform's file lays the installation out.
include(GNUInstallDirs)

# Every document under docs/ is for users, with the pictures they show, and a
# new one is installed without further ado; performance.md alone is left out:
# benchmark figures and tuning notes for those who change the code, which the
# source tree keeps with its chart.
file(GLOB SIDSTAR_USER_DOCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md
     ${CMAKE_SOURCE_DIR}/docs/*.png)
list(FILTER SIDSTAR_USER_DOCS EXCLUDE REGEX "/performance\\.md$")

# Where a user finds the manual and the documents once installed, as --help
# and the manual page say it.
if(WIN32)
  set(SIDSTAR_MANUAL "the manual sidstar.txt")
  set(SIDSTAR_DOC_DIR "the folder of sidstar.exe")
else()
  set(SIDSTAR_MANUAL "the manual page sidstar(1)")
  set(SIDSTAR_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
endif()
target_compile_definitions(sidstar PRIVATE
  SIDSTAR_MANUAL="${SIDSTAR_MANUAL}" SIDSTAR_DOC_DIR="${SIDSTAR_DOC_DIR}")
configure_file(docs/sidstar.1 ${CMAKE_BINARY_DIR}/sidstar.1 @ONLY)

if(WIN32)
  include(cmake/InstallWindows.cmake)
else()
  include(cmake/InstallLinux.cmake)
endif()

set(CPACK_PACKAGE_NAME sidstar)
set(CPACK_PACKAGE_VENDOR "sidstar")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
# The .deb is built by dpkg-buildpackage from debian/, with the distribution's
# flags and a Debian changelog; cpack makes the archives only.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
  # The .tar.gz adds LICENSE under its own name to the installation.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};sidstar;ALL;/"
      "${CMAKE_BINARY_DIR};sidstar;archive_licence;/")
endif()
include(CPack)

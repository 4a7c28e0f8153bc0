# Installation layout and packages: a .deb and a .tar.gz on Linux, a .zip on
# Windows. Where --help and the manual page send users is set once here, from
# the layout, so the text always matches the installation; each platform's
# file lays the installation out.
include(GNUInstallDirs)

set(SIDSTAR_MAINTAINER "sidstar upstream <upstream@sidstar.invalid>"
    CACHE STRING "Maintainer of the packages built here, as \"Name <address>\"; \
the default names the upstream project, which distributions replace with their own")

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
set(CPACK_PACKAGE_CONTACT "${SIDSTAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converts SID and STAR procedure files into key=value region files")
set(CPACK_PACKAGE_DESCRIPTION "\
sidstar converts aeronautical terminal procedures, the per-airport departure
(SID) and arrival (STAR) procedure files of a folder, into sectioned
key=value region files for navigation software, one file per two-character
region. Its --check option reports beforehand what a run will make of the
sources: line ends that join a file into one line, missing field separators,
coordinates that are not digits and the like.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # dpkg-shlibdeps reads what the stripped binary links against, so the
  # Depends line names exactly that, with the versions its symbols need.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  configure_file(cmake/CPackPerGenerator.cmake.in ${CMAKE_BINARY_DIR}/CPackPerGenerator.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackPerGenerator.cmake)
endif()
include(CPack)

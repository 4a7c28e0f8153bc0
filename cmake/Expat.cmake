# The XML parser behind --import: expat, as the system ships it. Defines the
# target sidstar::expat for the layers that read XML.
if(CMAKE_CROSSCOMPILING)
  # Cross builds get expat from its source; see below once they do.
  return()
endif()
find_package(EXPAT 2.4 REQUIRED)
add_library(sidstar::expat ALIAS EXPAT::EXPAT)

# Test-only support, kept apart from the program: the in-memory file system,
# the fault injector over any platform, the helpers the tests share and the
# independent checks of a conversion (a plain model, the region file grammar,
# the properties every output must have), which the unit tests and the fuzz
# target link. The program's own targets never link it. Tests.cmake adds the
# helpers for real folders and processes that need the system's own headers
# (src/testing/posix, src/testing/win32).
if(NOT TARGET sidstar_testing)
  add_library(sidstar_testing STATIC
    src/testing/memory_tree.cc
    src/testing/fault_platform.cc
    src/testing/real_folder.cc
    src/testing/planted_airports.cc
    src/testing/conversion_model.cc
    src/testing/region_grammar.cc
    src/testing/conversion_properties.cc
    src/testing/arinc424_testing.cc
    src/testing/arinc424_properties.cc
    src/testing/procedures_xml_properties.cc
  )
  # Tests see every layer, and test support with them.
  target_include_directories(sidstar_testing PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(sidstar_testing PUBLIC sidstar_main)
endif()

# What the unit tests and the fuzz target share: the in-memory file system and
# the independent checks of a conversion (a plain model, the region file
# grammar, the properties every output must have).
if(NOT TARGET sidstar_testing)
  add_library(sidstar_testing STATIC
    src/platform/memory_platform.cc
    src/convert/conversion_model.cc
    src/convert/region_grammar.cc
    src/convert/conversion_properties.cc
  )
  target_link_libraries(sidstar_testing PUBLIC sidstar_core)
endif()

# The libFuzzer target over the source reader and the conversion on the
# in-memory file system. tools/fuzz.sh builds and runs it.
add_executable(convert_fuzz
  src/convert/convert_fuzz.cc
  src/convert/conversion_properties.cc
  src/convert/conversion_model.cc
  src/convert/region_grammar.cc
  src/platform/memory_platform.cc
)
target_link_libraries(convert_fuzz PRIVATE sidstar_core)
target_link_options(convert_fuzz PRIVATE -fsanitize=fuzzer)

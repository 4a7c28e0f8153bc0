# The libFuzzer target over the source reader and the conversion on the
# in-memory file system. tools/fuzz.sh builds and runs it.
include(cmake/TestSupport.cmake)
add_executable(convert_fuzz src/testing/convert_fuzz.cc)
target_link_libraries(convert_fuzz PRIVATE sidstar_testing)
target_link_options(convert_fuzz PRIVATE -fsanitize=fuzzer)

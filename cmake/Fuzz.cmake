# The libFuzzer targets over the readers of untrusted input, on the in-memory
# file system: the source reader and the conversion, and the ARINC 424
# reader of the import. tools/fuzz.sh builds and runs them.
include(cmake/TestSupport.cmake)
foreach(target convert_fuzz arinc424_fuzz)
  add_executable(${target} src/testing/${target}.cc)
  target_link_libraries(${target} PRIVATE sidstar_testing)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()

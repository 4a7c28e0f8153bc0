# The libFuzzer targets over the readers of untrusted input, on the in-memory
# file system: the source reader and the conversion, and the import's
# readers of ARINC 424 and of procedure XML. tools/fuzz.sh builds and runs
# them.
include(cmake/TestSupport.cmake)
foreach(target convert_fuzz arinc424_fuzz procedures_xml_fuzz)
  add_executable(${target} src/testing/${target}.cc)
  target_link_libraries(${target} PRIVATE sidstar_testing)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()

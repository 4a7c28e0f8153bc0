# Native builds take GoogleTest from the system; cross builds compile it from the
# sources the system ships, since no prebuilt library exists for the target.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_FOUND)
    add_test(NAME NamesTest.ShownAsWrittenByTheBuiltBinary
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-names.py posix
                     $<TARGET_FILE:sidstar>)
  endif()
endif()

if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest 1.11 and later name their targets GTest:: themselves.
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

include(cmake/TestSupport.cmake)

set(SIDSTAR_UNIT_TESTS
  src/text/text_test.cc
  src/text/sha256_test.cc
  src/text/base64_test.cc
  src/text/utf8_test.cc
  src/text/percent_test.cc
  src/text/xml_text_test.cc
  src/text/json_string_test.cc
  src/convert/source_reader_test.cc
  src/convert/region_writer_test.cc
  src/convert/marked_fields_test.cc
  src/convert/block_bits_test.cc
  src/convert/convert_test.cc
  src/convert/sources_test.cc
  src/platform/errors_test.cc
  src/platform/path_rules_test.cc
  src/platform/staging_test.cc
  src/platform/platform_contract_test.cc
  src/platform/notice_text_test.cc
  src/platform/failure_test.cc
  src/testing/memory_platform_test.cc
  src/main/run_test.cc
  src/housekeeping/purge_test.cc
  src/check/byte_scan_test.cc
  src/check/source_check_test.cc
  src/check/check_sources_test.cc
  src/check/airport_check_test.cc
  src/check/json_text_test.cc
  src/check/check_form_test.cc
  src/geo/slip_rule_test.cc
  src/geo/portable_math_test.cc
  src/geo/geo_test.cc
  src/geo/plausibility_test.cc
  src/geo/projection_test.cc
  src/map/source_text_test.cc
  src/map/geojson_test.cc
  src/map/point_warnings_test.cc
  src/map/point_index_test.cc
  src/diff/cycle_diff_test.cc
  src/diff/procedure_level_test.cc
  src/map/diff_geojson_test.cc
  src/map/svg_map_test.cc
  src/map/map_layout_test.cc
  src/report/report_test.cc
  src/report/shown_names_test.cc
  src/main/fault_sweep_test.cc
  src/main/fault_on_system_test.cc
  src/main/imported_tree_check_test.cc
  src/testing/conversion_model_test.cc
  src/testing/region_grammar_test.cc
  src/testing/conversion_properties_test.cc
  src/testing/arinc424_properties_test.cc
  src/testing/procedures_xml_properties_test.cc
  src/import/decimal_degrees_test.cc
  src/import/source_lines_test.cc
  src/import/import_rules_test.cc
  src/import/import_folder_test.cc
  src/import/import_golden_test.cc
  src/import/xml_feed_test.cc
  src/import/arinc424_records_test.cc
  src/import/arinc424_coordinates_test.cc
  src/import/arinc424_reader_test.cc
  src/import/arinc424_golden_test.cc
  src/import/arinc424_summary_test.cc
  src/import/document_pipeline_test.cc
  src/testing/expat_build_test.cc
)
if(WIN32)
  target_sources(sidstar_testing PRIVATE src/testing/win32/win32_tree.cc)
  list(APPEND SIDSTAR_UNIT_TESTS
    src/platform/win32/win32_platform_test.cc
    src/housekeeping/purge_win32_test.cc
  )
else()
  target_sources(sidstar_testing PRIVATE
    src/testing/posix/posix_tree.cc
    src/testing/posix/child_process.cc
    src/testing/posix/folder_reads.cc
  )
  list(APPEND SIDSTAR_UNIT_TESTS
    src/platform/posix/posix_platform_test.cc
    src/housekeeping/purge_posix_test.cc
    src/platform/posix/packed_names_test.cc
    src/platform/posix/stored_name_cache_test.cc
    src/platform/posix/posix_processors_test.cc
    src/main/main_test.cc
    src/main/golden_tree_test.cc
    src/diff/diff_golden_test.cc
    src/main/hostile_tree_test.cc
    src/main/whole_run_test.cc
    src/report/report_posix_test.cc
    src/import/import_end_to_end_test.cc
    src/import/import_posix_test.cc
    src/import/arinc424_end_to_end_test.cc
  )
endif()

add_executable(sidstar_tests ${SIDSTAR_UNIT_TESTS})
target_link_libraries(sidstar_tests PRIVATE sidstar_testing sidstar::expat GTest::gtest_main)
add_dependencies(sidstar_tests sidstar)
target_compile_definitions(sidstar_tests PRIVATE
  SIDSTAR_BINARY="$<TARGET_FILE:sidstar>"
  SIDSTAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
if(WIN32 AND NOT MSVC)
  target_link_options(sidstar_tests PRIVATE -static)
endif()
if(NOT WIN32)
  # Every fdopendir() of the tests goes through the counter of
  # src/testing/posix/folder_reads.cc.
  target_link_options(sidstar_tests PRIVATE -Wl,--wrap=fdopendir)
endif()

if(NOT WIN32)
  add_test(NAME InstallTest.InstalledBinaryConvertsTheDemo
           COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-install.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR})
endif()

if(CMAKE_CROSSCOMPILING)
  add_test(NAME unit COMMAND sidstar_tests)
else()
  gtest_discover_tests(sidstar_tests DISCOVERY_TIMEOUT 60)
endif()

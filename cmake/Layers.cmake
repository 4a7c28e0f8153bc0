# One static library per layer of src/, each linking only the layers below
# it. A layer compiles against an include folder of its own that holds links
# to its own folder and to the folders of the layers it may use, and to
# nothing else: an include of a higher layer is "file not found", so the build
# itself keeps the layers running one way.

set(SIDSTAR_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# sidstar_layer(NAME SOURCES files... USES lower layers...)
function(sidstar_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;USES" ${ARGN})
  set(visible ${name})
  foreach(used IN LISTS LAYER_USES)
    get_property(below GLOBAL PROPERTY SIDSTAR_LAYER_VISIBLE_${used})
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY SIDSTAR_LAYER_VISIBLE_${name} ${visible})

  set(include_dir ${SIDSTAR_LAYER_ROOT}/${name})
  file(REMOVE_RECURSE ${include_dir})
  file(MAKE_DIRECTORY ${include_dir})
  set(linked TRUE)
  foreach(layer IN LISTS visible)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${include_dir}/${layer}
         RESULT failed SYMBOLIC)
    if(failed)
      set(linked FALSE)
    endif()
  endforeach()
  if(NOT linked)
    # Where links cannot be made (Windows without the right to), the layers
    # still build, only unguarded.
    message(STATUS "layer ${name}: no links, includes not guarded")
    set(include_dir ${CMAKE_SOURCE_DIR}/src)
  endif()

  add_library(sidstar_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(sidstar_${name} PRIVATE ${include_dir})
  foreach(used IN LISTS LAYER_USES)
    target_link_libraries(sidstar_${name} PUBLIC sidstar_${used})
  endforeach()
endfunction()
